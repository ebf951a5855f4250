#pragma once
// Walks the references a component declares in VisitRefs, so the engine can rewrite them
// (a copy of a live object re-points those into the copied hierarchy at the copies).
//
//   void VisitRefs(RefVisitor& v) override { v(target_); v(cards_); v(slots_); }
//
// A visitor takes a Ref<T>, a vector, array or map (its values) of them, and any struct
// that declares its own `void VisitRefs(RefVisitor& v)`, alone or in those containers.
#include <array>
#include <cstddef>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/core/ObjectId.h"
#include "platform/core/Ref.h"

class RefVisitor;

template <class S>
concept RefHolder = requires(S& s, RefVisitor& v) { s.VisitRefs(v); };

class RefVisitor {
 public:
  template <class T>
  void operator()(Ref<T>& ref) {
    Visit(ref.id_);
  }
  template <RefHolder S>
  void operator()(S& holder) {
    holder.VisitRefs(*this);
  }
  template <class E, class A>
  void operator()(std::vector<E, A>& items) {
    for (E& item : items) (*this)(item);
  }
  template <class E, std::size_t N>
  void operator()(std::array<E, N>& items) {
    for (E& item : items) (*this)(item);
  }
  template <class K, class E, class C, class A>
  void operator()(std::map<K, E, C, A>& items) {
    for (auto& entry : items) (*this)(entry.second);
  }
  template <class K, class E, class H, class Q, class A>
  void operator()(std::unordered_map<K, E, H, Q, A>& items) {
    for (auto& entry : items) (*this)(entry.second);
  }

 protected:
  ~RefVisitor() = default;
  // The id a reference holds; a visitor may overwrite it with the id of an object of the
  // same type.
  virtual void Visit(ObjectId& id) = 0;
};
