/*
 * Exercises a store of integers and texts kept in an SQLite table: changes stay in memory until
 * Save writes them in one transaction, and Open either takes over a usable file or moves a damaged
 * one aside and starts empty. The fixture opens a store in a scratch folder, and the tests change
 * it, save and reopen it, and count the rows in the file through a second connection. The store is
 * shared by the whole process, so TearDown has to close it and clear its hook. The damaged-store
 * suite reuses the fixture, swapping the closed file for a bad one before opening it again.
 */
#include "platform/io/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sys/Log.h"
#include "tests/platform_io/ScratchFolder.h"

namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    path_ = scratch_.File("prefs.db");
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a store that
    // did not open.
    ASSERT_TRUE(Preferences::Open(path_));
  }
  void TearDown() override {
    // A hook may hold references to local variables of a test that has already ended, so it is
    // cleared before anything else happens to the store.
    Preferences::SetBeforeCommitHook(nullptr);
    Preferences::Close();
    Log::SetEchoToStderr(true);
  }
  // Closing drops whatever was not saved, so values read after this come from the file and not
  // from memory.
  void Reopen() {
    Preferences::Close();
    ASSERT_TRUE(Preferences::Open(path_));
  }
  // Rows on disk, read through a connection of our own (what another reader would see).
  int RowsOnDisk() {
    sqlite3* db = nullptr;
    // Stays -1 when opening, preparing or stepping fails, so a failed read cannot pass for an
    // empty table.
    int rows = -1;
    // Read-only, so counting neither creates a missing file nor changes an existing one.
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK &&
          sqlite3_step(stmt) == SQLITE_ROW)
        rows = sqlite3_column_int(stmt, 0);
      // Finalizing a null statement does nothing, so this also holds after a failed prepare. It
      // has to come before the close, which refuses while a statement is still open.
      sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
  }

  ScratchFolder scratch_;
  std::string path_;
};

// The 255 byte values from 1 to 255; NUL has a case of its own in the test below.
std::string AllBytesButNul() {
  std::string bytes;
  for (int i = 1; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

TEST_F(PreferencesTest, IntegersAndTextsSurviveSaveAndReopenVerbatim) {
  const std::vector<std::pair<std::string, int32_t>> ints = {
      {"PP_INGAME_GOLD", 0},
      {"PP_SKIP_SM_COUNT", -1},
      {"min", std::numeric_limits<int32_t>::min()},
      {"max", std::numeric_limits<int32_t>::max()},
      {"key with 'quotes' and \"double\"", 42},
  };
  // Keys and values are chosen to break careless quoting, text handling or length handling. "nul
  // inside" gives its length, 6 + 1 + 5 + 1 = 13, because the literal would otherwise end at the
  // first NUL; "large" is 3 MiB and 3 bytes.
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"PP_PLAYER_DATA", R"({"Level":1,"Gold":250,"Inventory":[]})"},
      {"empty", ""},
      {"sql", "'); DROP TABLE prefs; --"},
      {"'; DELETE FROM prefs WHERE '1'='1", "a key that looks like SQL"},
      {"quotes", "it's \"quoted\" `back` \\slash\\"},
      {"lines", "first\nsecond\r\nthird\ttab"},
      {"unicode", "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t \xe2\x98\x85 \xf0\x9f\x8e\xaf"},
      {"bytes", AllBytesButNul()},
      {"nul inside", std::string("before\0after\0", 13)},
      {"broken utf-8", "\xff\xfe\xc3\x28\xa0\xa1"},
      {"large", std::string(3 << 20, 'x') + "end"},
  };
  for (const auto& [key, value] : ints) Preferences::SetInt(key, value);
  for (const auto& [key, value] : texts) Preferences::SetString(key, value);
  ASSERT_TRUE(Preferences::Save());
  Reopen();

  for (const auto& [key, value] : ints) {
    EXPECT_TRUE(Preferences::HasKey(key)) << key;
    // The default 7 is not among the stored numbers, so a lost key cannot look like a kept one.
    EXPECT_EQ(Preferences::GetInt(key, 7), value) << key;
  }
  for (const auto& [key, value] : texts) {
    EXPECT_TRUE(Preferences::HasKey(key)) << key;
    // For the key "empty" this also shows that a saved empty text is a value and does not fall
    // back to the default.
    EXPECT_EQ(Preferences::GetString(key, "default"), value) << key;
  }
  // 5 integers and 11 texts make 16 rows; a text run as SQL or a key stored twice would change the
  // count.
  EXPECT_EQ(RowsOnDisk(), static_cast<int>(ints.size() + texts.size()));
}

TEST_F(PreferencesTest, ReadingTheOtherKindOrAMissingKeyGivesTheDefault) {
  Preferences::SetInt("number", 5);
  Preferences::SetString("text", "12");
  // A key holds one kind at a time: setting a text replaces the integer, so GetInt further down
  // gives its default 9 and not the old 1.
  Preferences::SetInt("changes kind", 1);
  Preferences::SetString("changes kind", "now a text");
  ASSERT_TRUE(Preferences::Save());
  Reopen();

  EXPECT_EQ(Preferences::GetString("number", "def"), "def");
  // The text "12" is not converted to a number.
  EXPECT_EQ(Preferences::GetInt("text", -3), -3);
  EXPECT_EQ(Preferences::GetInt("changes kind", 9), 9);
  EXPECT_EQ(Preferences::GetString("changes kind"), "now a text");
  EXPECT_EQ(Preferences::GetInt("missing"), 0);
  EXPECT_EQ(Preferences::GetInt("missing", 2147483647), 2147483647);
  EXPECT_EQ(Preferences::GetString("missing"), "");
  EXPECT_FALSE(Preferences::HasKey("missing"));
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAllReachTheFileAtSave) {
  Preferences::SetInt("a", 1);
  Preferences::SetString("b", "two");
  Preferences::SetInt("c", 3);
  ASSERT_TRUE(Preferences::Save());

  Preferences::DeleteKey("b");
  // Deleting a key that was never set is allowed and must not make the next Save fail.
  Preferences::DeleteKey("never there");
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_TRUE(Preferences::HasKey("a"));
  ASSERT_TRUE(Preferences::Save());
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("b"));
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_EQ(Preferences::GetInt("c"), 3);

  // Deleting everything and setting again in one save keeps only the new keys.
  Preferences::DeleteAll();
  // The deletion is seen in memory at once, before any save.
  EXPECT_FALSE(Preferences::HasKey("a"));
  Preferences::SetInt("after", 8);
  ASSERT_TRUE(Preferences::Save());
  Reopen();
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_FALSE(Preferences::HasKey("c"));
  EXPECT_EQ(Preferences::GetInt("after"), 8);
  EXPECT_EQ(RowsOnDisk(), 1);
}

TEST_F(PreferencesTest, ChangesWithoutSaveAreLostOnReopen) {
  Preferences::SetInt("kept", 1);
  Preferences::SetString("replaced", "saved");
  Preferences::SetInt("deleted", 3);
  ASSERT_TRUE(Preferences::Save());

  Preferences::SetInt("kept", 100);
  Preferences::SetString("replaced", "not saved");
  Preferences::DeleteKey("deleted");
  Preferences::SetInt("new", 4);
  // The flag has to be up here and down again after the reopen, which throws the pending changes
  // away.
  EXPECT_TRUE(Preferences::HasUnsavedChanges());
  Reopen();

  EXPECT_EQ(Preferences::GetInt("kept"), 1);
  EXPECT_EQ(Preferences::GetString("replaced"), "saved");
  EXPECT_EQ(Preferences::GetInt("deleted"), 3);
  EXPECT_FALSE(Preferences::HasKey("new"));
  EXPECT_FALSE(Preferences::HasUnsavedChanges());
}

TEST_F(PreferencesTest, NothingReachesTheFileBeforeSave) {
  for (int i = 0; i < 20; ++i) Preferences::SetInt("k" + std::to_string(i), i);
  Preferences::DeleteAll();
  Preferences::SetString("text", "value");
  EXPECT_EQ(Preferences::CommittedTransactions(), 0u);
  // A count of 0 and not -1 shows that the table is already there after Open, only without rows.
  EXPECT_EQ(RowsOnDisk(), 0);

  ASSERT_TRUE(Preferences::Save());
  // The 20 integers were set and cleared before the save, so the text is the only row written.
  EXPECT_EQ(RowsOnDisk(), 1);
}

TEST_F(PreferencesTest, SaveWritesAllChangesInExactlyOneTransaction) {
  for (int i = 0; i < 50; ++i) Preferences::SetInt("old" + std::to_string(i), i);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(Preferences::CommittedTransactions(), 1u);

  // 200 changes of every sort: new keys, rewrites, kind changes, deletes.
  for (int i = 0; i < 150; ++i) Preferences::SetString("new" + std::to_string(i), std::string(500, 'a' + i % 26));
  for (int i = 0; i < 25; ++i) Preferences::SetString("old" + std::to_string(i), "now text");
  for (int i = 25; i < 50; ++i) Preferences::DeleteKey("old" + std::to_string(i));
  int rowsSeenBeforeCommit = -1;
  // The hook runs inside Save, after the changes are made and before they are committed. Counting
  // through the second connection at that moment shows what another process would see.
  Preferences::SetBeforeCommitHook([&] { rowsSeenBeforeCommit = RowsOnDisk(); });
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(Preferences::CommittedTransactions(), 2u);
  EXPECT_EQ(rowsSeenBeforeCommit, 50) << "another reader sees none of the save until its commit";
  // 50 old rows plus 150 new ones less 25 deleted make 175; the 25 that changed to texts keep
  // their rows.
  EXPECT_EQ(RowsOnDisk(), 175);

  // Nothing pending: no transaction at all.
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(Preferences::CommittedTransactions(), 2u);

  Preferences::DeleteAll();
  Preferences::SetInt("only", 1);
  ASSERT_TRUE(Preferences::Save());
  // Clearing the store and writing the new key share one transaction, so no reader can find the
  // store empty in between.
  EXPECT_EQ(Preferences::CommittedTransactions(), 3u);
  EXPECT_EQ(RowsOnDisk(), 1);
}

// A file that is not a usable store is kept aside, and the store starts empty and works.
struct DamagedCase {
  // Also ends the name of the generated test, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // Gets the bytes of a good store and gives those of the bad one; makers that build their own
  // file ignore the argument.
  std::string (*make)(const std::string& goodStore);
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DamagedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

// A linear congruential generator with a fixed start gives the same 8192 bytes in each run. The
// top byte of x is used because the low bits of such a generator repeat after short periods.
std::string GarbageBytes(const std::string&) {
  std::string bytes;
  uint32_t x = 12345;
  for (int i = 0; i < 8192; ++i) {
    x = x * 1103515245u + 12345u;
    bytes.push_back(static_cast<char>(x >> 24));
  }
  return bytes;
}

// A real store whose pages past the header were overwritten.
std::string ScribbledStore(const std::string& goodStore) {
  std::string bytes = goodStore;
  // An SQLite file header takes the first 100 bytes, so the file still looks like a database until
  // its pages are read. At i = 100 the value is 0xA5 ^ 700, whose low byte is 0x19.
  for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
  return bytes;
}

// A database of our own making, holding one row.
std::string DatabaseMadeBy(const char* sql) {
  // The process id keeps test programs that run at the same time from using one another's file.
  const std::string file = std::filesystem::temp_directory_path() / ("foreign-" + std::to_string(::getpid()) + ".db");
  // A file left by an earlier run with the same id would already hold a prefs table, and CREATE
  // TABLE would fail.
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  // Closed before the file is read, so the bytes are those of a finished database with no
  // connection on it.
  sqlite3_close(db);
  std::string bytes = ScratchFolder::Read(file);
  std::filesystem::remove(file);
  return bytes;
}

std::string ForeignDatabase(const std::string&) {
  // The table name is the expected one but the columns are not, so a check of the name alone would
  // accept it.
  return DatabaseMadeBy("CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES ('x', 'y');");
}

// The right columns with a constraint missing or one too many: saves would pile up rows or
// replace the wrong ones.
constexpr const char* kRow = "INSERT INTO prefs VALUES ('PP_PLAYER_DATA', NULL, '{}');";
std::string NoPrimaryKey(const std::string&) {
  // Without a key constraint the same key can be inserted twice. The CHECK kept here says that
  // exactly one of the two value columns is set.
  return DatabaseMadeBy((std::string("CREATE TABLE prefs (key TEXT NOT NULL, int_value INTEGER, text_value TEXT,"
                                     " CHECK ((int_value IS NULL) <> (text_value IS NULL)));") + kRow).c_str());
}
std::string NoCheck(const std::string&) {
  // Without the CHECK a row could hold both an integer and a text, or neither.
  return DatabaseMadeBy((std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
                                     " text_value TEXT) WITHOUT ROWID;") + kRow).c_str());
}
std::string KeyMayBeNull(const std::string&) {
  // SQLite lets a text primary key be NULL in an ordinary table unless NOT NULL is written out, so
  // PRIMARY KEY alone does not rule out rows without a key.
  return DatabaseMadeBy((std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT,"
                                     " CHECK ((int_value IS NULL) <> (text_value IS NULL)));") + kRow).c_str());
}
std::string ExtraUniqueIndex(const std::string&) {
  // The extra index forbids two keys with the same text, though such a pair is ordinary data for
  // this store.
  return DatabaseMadeBy((std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
                                     " text_value TEXT, CHECK ((int_value IS NULL) <> (text_value IS NULL)))"
                                     " WITHOUT ROWID; CREATE UNIQUE INDEX one_text ON prefs (text_value);") + kRow).c_str());
}
std::string WithTrigger(const std::string&) {
  // The trigger deletes the other rows after each insert: writing a and then b would leave only b.
  // The columns and constraints are right, so only a look at the triggers tells.
  return DatabaseMadeBy((std::string("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
                                     " text_value TEXT, CHECK ((int_value IS NULL) <> (text_value IS NULL)))"
                                     " WITHOUT ROWID; CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN"
                                     " DELETE FROM prefs WHERE key <> NEW.key; END;") + kRow).c_str());
}

// PreferencesTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedStoreTest : public PreferencesTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndTheStoreStartsEmpty) {
  Preferences::SetString("PP_PLAYER_DATA", std::string(20000, 'p'));
  ASSERT_TRUE(Preferences::Save());
  // The store must be closed before its file is read and replaced, or the open connection would go
  // on working with a file changed beneath it.
  Preferences::Close();
  const std::string damaged = GetParam().make(ScratchFolder::Read(path_));
  ScratchFolder::Write(path_, damaged);
  // SQLite looks for a log under the database's name plus "-wal", so one left behind would lie
  // beside the new, empty store. It has to move along with the damaged file.
  ScratchFolder::Write(path_ + "-wal", "stale log of the damaged file");
  // Drops earlier messages, so "damaged" must come from the Open that follows.
  Log::TakeCaptured();

  EXPECT_TRUE(Preferences::Open(path_));
  EXPECT_TRUE(Log::CapturedContains("damaged")) << Log::TakeCaptured();
  EXPECT_FALSE(Preferences::HasKey("PP_PLAYER_DATA"));
  EXPECT_EQ(ScratchFolder::Read(path_ + ".damaged-1"), damaged) << "the damaged file is kept as it was";
  // The suffix comes after the number, so the kept database and its log still match by name.
  EXPECT_EQ(ScratchFolder::Read(path_ + ".damaged-1-wal"), "stale log of the damaged file");

  Preferences::SetInt("fresh", 1);
  ASSERT_TRUE(Preferences::Save());
  Reopen();
  EXPECT_EQ(Preferences::GetInt("fresh"), 1);

  // A second damage does not overwrite the first kept copy.
  Preferences::Close();
  ScratchFolder::Write(path_, damaged);
  EXPECT_TRUE(Preferences::Open(path_));
  EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged-1"));
  // The first kept name is taken, so the second copy gets the next number.
  EXPECT_EQ(ScratchFolder::Read(path_ + ".damaged-2"), damaged);
  EXPECT_FALSE(Preferences::HasKey("fresh"));
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest,
                         ::testing::Values(DamagedCase{"Garbage", &GarbageBytes},
                                           DamagedCase{"ScribbledPages", &ScribbledStore},
                                           DamagedCase{"ForeignTable", &ForeignDatabase},
                                           DamagedCase{"NoPrimaryKey", &NoPrimaryKey},
                                           DamagedCase{"NoCheck", &NoCheck},
                                           DamagedCase{"KeyMayBeNull", &KeyMayBeNull},
                                           DamagedCase{"ExtraUniqueIndex", &ExtraUniqueIndex},
                                           DamagedCase{"WithTrigger", &WithTrigger}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesTest, AFileThatCannotBeOpenedIsLeftAloneAndNothingIsSaved) {
  Preferences::Close();
  const std::string folderInTheWay = scratch_.File("a-folder.db");
  // A folder cannot be opened as a database, which must be told apart from a damaged file: nothing
  // is moved aside. The inner folder shows afterwards that the content was left alone.
  std::filesystem::create_directories(folderInTheWay + "/inside");
  Log::TakeCaptured();

  EXPECT_FALSE(Preferences::Open(folderInTheWay));
  EXPECT_TRUE(Log::CapturedContains("cannot use the store"));
  Preferences::SetInt("in memory", 5);
  EXPECT_EQ(Preferences::GetInt("in memory"), 5);
  EXPECT_FALSE(Preferences::Save());
  // A failed save keeps the changes pending; they are neither dropped nor counted as written.
  EXPECT_TRUE(Preferences::HasUnsavedChanges());
  EXPECT_TRUE(std::filesystem::is_directory(folderInTheWay + "/inside"));
  EXPECT_FALSE(std::filesystem::exists(folderInTheWay + ".damaged-1"));
}

TEST_F(PreferencesTest, OpenCreatesTheFileAndItsFolder) {
  // SetUp has opened another store, which is closed before the path changes. Neither "deeper" nor
  // "still" exists yet, so Open has to make both folders.
  Preferences::Close();
  const std::string nested = scratch_.File("deeper/still/prefs.db");
  ASSERT_TRUE(Preferences::Open(nested));
  EXPECT_EQ(Preferences::Path(), nested);
  EXPECT_TRUE(std::filesystem::exists(nested));
  Preferences::SetInt("x", 1);
  EXPECT_TRUE(Preferences::Save());
}

}  // namespace
