#pragma once
// An ordered list of PairA with lookups by either value. Values compare with their own ==;
// a type without one (a PairA, a record) compares by identity, so a lookup finds only the
// very object stored in the list. Pairs live in a deque: a pair handed out by Get or GetRight
// stays valid while more pairs are added.
#include <concepts>
#include <deque>
#include <memory>

#include "tools/PairA.h"

template <class T, class U>
class Pairs {
 public:
  std::deque<PairA<T, U>> Pair;

  int Count() const { return static_cast<int>(Pair.size()); }

  // Null for an index outside the list.
  PairA<T, U>* Get(int index) { return InRange(index) ? &Pair[static_cast<size_t>(index)] : nullptr; }
  const PairA<T, U>* Get(int index) const { return InRange(index) ? &Pair[static_cast<size_t>(index)] : nullptr; }

  void Add(T t, U u) { Pair.emplace_back(std::move(t), std::move(u)); }

  bool ContainsLeft(const T& t) const {
    for (const auto& pair : Pair) {
      if (Same(pair.Left(), t)) return true;
    }
    return false;
  }

  bool ContainsRight(const U& u) const { return FindRight(u) != nullptr; }

  // The first pair, in list order, whose Right equals u; null when there is none.
  PairA<T, U>* GetRight(const U& u) { return const_cast<PairA<T, U>*>(FindRight(u)); }
  const PairA<T, U>* GetRight(const U& u) const { return FindRight(u); }

 private:
  bool InRange(int index) const { return index >= 0 && static_cast<size_t>(index) < Pair.size(); }

  template <class V>
  static bool Same(const V& stored, const V& wanted) {
    if constexpr (std::equality_comparable<V>) {
      return stored == wanted;
    } else {
      return std::addressof(stored) == std::addressof(wanted);
    }
  }

  const PairA<T, U>* FindRight(const U& u) const {
    for (const auto& pair : Pair) {
      if (Same(pair.Right(), u)) return &pair;
    }
    return nullptr;
  }
};
