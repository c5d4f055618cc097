// Helpers of the storage tests: a raw SQLite connection that looks at a settings file the way any
// other program would, and the shared temporary folder.
//   TempFolder dir;  RawDb db(dir.File("settings.db"));  db.Rows();
#pragma once
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/TempFolder.h"

namespace StorageTest {

// One row of prefs as stored: the value printed by SQLite and its storage class.
struct Row {
    std::string key, type, value, storage;
    bool operator==(const Row&) const = default;
};

inline void PrintTo(const Row& r, std::ostream* os) {
    *os << "{" << r.key << ", " << r.type << ", " << r.value << ", " << r.storage << "}";
}

class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(_db);
        }
    }
    ~RawDb() { sqlite3_close_v2(_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Every row of every result, columns joined with '|'.
    std::vector<std::string> Query(const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
            return out;
        }
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string line;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                if (i) line += "|";
                const unsigned char* t = sqlite3_column_text(stmt, i);
                line += t ? reinterpret_cast<const char*>(t) : "NULL";
            }
            out.push_back(line);
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(_db);
        sqlite3_finalize(stmt);
        return out;
    }

    void Exec(const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << err;
        sqlite3_free(err);
    }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (const std::string& line : Query("SELECT key, type, value, typeof(value) FROM prefs ORDER BY key")) {
            std::vector<std::string> parts;
            size_t start = 0;
            for (size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
                parts.push_back(line.substr(start, bar - start));
            }
            parts.push_back(line.substr(start));
            if (parts.size() == 4) rows.push_back({parts[0], parts[1], parts[2], parts[3]});
        }
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

}  // namespace StorageTest
