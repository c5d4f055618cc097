// Makes the settings file refuse every write of one key, as a full disk or a locked file would:
// a second connection adds triggers that abort the statement. The game's own connection sees the
// new schema at its next statement.
//   RefuseWrites(dir + "/settings.db", "CharacterStep_0");
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

inline void RefuseWrites(const std::string& dbPath, const std::string& key) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::string quoted = "'" + key + "'";  // test keys hold no quotes
    const std::string sql = "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = " + quoted +
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                            "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = " + quoted +
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close_v2(db);
}

// The stored integer under `key` as another program reads it, or "absent".
inline std::string StoredInt(const std::string& dbPath, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = "absent";
    if (sqlite3_step(st) == SQLITE_ROW) out = std::to_string(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return out;
}
