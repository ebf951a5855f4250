#pragma once
// The persistent key-value store of 32-bit integers and texts (the player's record, the
// lazy counters, the dataset copies). Everything is kept in memory from Open on; sets and
// deletes only change memory until Save(), which writes all pending changes in one
// transaction. The game saves at the moments it chooses, so whatever was not saved is gone
// after a crash, and a crash can never leave half of a save on disk.
//
// Main-thread use is the rule; calls are serialised by a lock all the same.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class Preferences {
 public:
  // Opens (creating when missing) the store file; its folder is created too. A file that is
  // not a usable store is moved aside as "<path>.damaged-<n>" and the store starts empty.
  // A file that cannot be opened for another reason (locked, unreadable, no space) is left
  // untouched: the store then works in memory only and Save() refuses, so a fresh state can
  // never be written over the player's progress. Returns true when the file is in use.
  static bool Open(const std::string& path);
  // Closes the file. Changes not saved are dropped.
  static void Close();
  static bool IsOpen();
  static std::string Path();

  // Reading a key that is missing, or that holds the other kind, gives the default.
  static int32_t GetInt(std::string_view key, int32_t def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");
  // A set replaces the key's value and kind.
  static void SetInt(std::string_view key, int32_t value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes every change since the last save in a single transaction. Without pending changes
  // nothing is written. On failure the changes stay pending (a later Save retries them).
  static bool Save();
  // True while there are changes that Save() has not written yet.
  static bool HasUnsavedChanges();

  // Test aids.
  // Transactions committed on the store's connection since Open.
  static uint64_t CommittedTransactions();
  // Called inside Save() right before the commit (a test stalls or signals there); it must
  // not call back into Preferences.
  static void SetBeforeCommitHook(std::function<void()> hook);
};
