#include "engine/storage/SettingsStore.h"

#include <cassert>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>

#include "engine/log/Log.h"
#include "engine/storage/FileSystem.h"
#include "engine/storage/Persist.h"

namespace Engine {
namespace {

constexpr int kBusyTimeoutMs = 2000;  // another process holding the file (a second game window)

// The cached statements, in the order of SettingsStore::Statement. Every value is bound.
constexpr const char* kSql[] = {
    "SELECT type, value FROM prefs WHERE key = ?1",
    "SELECT 1 FROM prefs WHERE key = ?1",
    ("INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    // One name for every level: SQLite resolves a savepoint name to the innermost one.
    "SAVEPOINT nested",
    "RELEASE nested",
    "ROLLBACK TO nested",
};

constexpr const char* kTypeNames[] = {"bool", "int", "string"};

bool IsCorruption(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string FolderOf(const std::string& path) {
    return std::filesystem::path(path).parent_path().string();
}

// sqlite3_bind_text reads a null pointer as SQL NULL: an empty view must still bind as text.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                             SQLITE_STATIC);
}

// Resets a statement and drops its bindings when the scope ends (the bound views die with it).
struct StatementScope {
    sqlite3_stmt* stmt;
    ~StatementScope() {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A statement run once during set-up; SQLITE_OK or its failing code. `result` gets the first
// column of the first row, when there is one.
int RunOnce(sqlite3* db, const char* sql, std::string* result = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (result && result->empty()) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            *result = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// False for a file that exists, is not empty and does not start with SQLite's header string.
// An empty file is a database with no pages yet; a missing one is created.
bool HasDatabaseHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // missing, or unreadable: SQLite reports that itself
    char header[16] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof header && std::string_view(header, sizeof header) == std::string_view("SQLite format 3", 16);
}

// Renames the file and its -wal and -shm companions to `<path>.corrupt-<unix time>[.n]`, so that
// nothing of the damaged store is replayed into the fresh one.
bool MoveAside(const std::string& path, const std::string& why) {
    const std::string base = path + ".corrupt-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string target = base;
    for (int n = 2; FileSystem::Exists(target) || FileSystem::Exists(target + "-wal") ||
                    FileSystem::Exists(target + "-shm");
         ++n) {
        target = base + "." + std::to_string(n);
    }
    if (!FileSystem::Rename(path, target)) {
        Log::Error("storage", path, " is damaged (", why, ") and cannot be moved aside");
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (!FileSystem::Exists(side) || FileSystem::Rename(side, target + suffix)) continue;
        // Left in place, an old WAL would be replayed into the fresh store.
        FileSystem::RemoveFile(side);
        if (FileSystem::Exists(side)) {
            Log::Error("storage", "cannot clear ", side, " of the damaged store ", path);
            return false;
        }
    }
    FileSystem::SyncFolder(FolderOf(path));
    Log::Warning("storage", path, " is not a usable settings database (", why, "): moved aside to ", target,
                 ", starting a fresh store");
    return true;
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const std::string& path) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(path));
    // A file that is not a database at all is moved aside before SQLite touches it (SQLite would
    // rebuild or drop the -shm and -wal files next to it).
    int rc = HasDatabaseHeader(path) ? store->Connect(false) : SQLITE_NOTADB;
    if (rc == SQLITE_OK && !store->_readOnly) return store;
    if (rc == SQLITE_OK || (!IsCorruption(rc) && std::filesystem::is_regular_file(path))) {
        // A file or folder we may read but not write (a read-only data folder): the stored progress
        // is still shown, and every write fails with its own log line.
        store->Close();
        const int readRc = store->Connect(true);
        if (readRc == SQLITE_OK) {
            Log::Warning("storage", path, " cannot be written: opened read-only, changes will not be kept");
            return store;
        }
        if (rc == SQLITE_OK) rc = readRc;
    }
    if (!IsCorruption(rc)) {
        Log::Error("storage", "cannot open settings ", path, ": ", sqlite3_errstr(rc));
        return nullptr;
    }
    if (!MoveAside(path, sqlite3_errstr(rc))) return nullptr;
    rc = store->Connect(false);
    if (rc == SQLITE_OK && store->_readOnly) rc = SQLITE_READONLY;  // a fresh store that cannot be written is no use
    if (rc != SQLITE_OK) {
        Log::Error("storage", "cannot start a fresh store at ", path, ": ", sqlite3_errstr(rc));
        return nullptr;
    }
    return store;
}

int SettingsStore::Connect(bool readOnly) {
    const bool existed = FileSystem::Exists(_path);
    _readOnly = readOnly;
    int rc = readOnly ? OpenReadOnly() : sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && !readOnly && sqlite3_db_readonly(_db, "main") == 1) {
        // SQLite opens a file it may not write read-only without saying so.
        _readOnly = true;
        return SQLITE_OK;
    }
    if (rc == SQLITE_OK && readOnly) {
        sqlite3_extended_result_codes(_db, 1);
        rc = RunOnce(_db, "SELECT count(*) FROM prefs");  // reads the header and the table
    } else if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(_db, 1);
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
        // The first statement reads the file header: a file that is not a database fails here.
        std::string mode;
#ifdef __EMSCRIPTEN__
        // A page's files live in memory and are copied whole to the browser's storage after each
        // commit: with a rollback journal the store is one small file between transactions.
        rc = RunOnce(_db, "PRAGMA journal_mode=DELETE", &mode);
        if (rc == SQLITE_OK && mode != "delete") Log::Warning("storage", _path, ": journal mode ", mode);
#else
        rc = RunOnce(_db, "PRAGMA journal_mode=WAL", &mode);
        if (rc == SQLITE_OK && mode != "wal") {
            Log::Warning("storage", _path, ": WAL journal unavailable, using ", mode);
        }
#endif
    }
    if (rc == SQLITE_OK && !readOnly) rc = RunOnce(_db, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && !readOnly) {
        std::string tables;
        rc = RunOnce(_db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", &tables);
        std::error_code ec;
        if (rc == SQLITE_OK && tables == "0" && existed && std::filesystem::file_size(_path, ec) > 0) {
            Log::Warning("storage", _path, " is a database without a prefs table: starting an empty one in it");
        }
    }
    if (rc == SQLITE_OK && !readOnly) {
        rc = RunOnce(_db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)");
    }
    if (rc == SQLITE_OK) {
        // A settings file is a few pages: checking all of them costs little and finds damage
        // that single reads would only meet later.
        std::string verdict;
        rc = RunOnce(_db, "PRAGMA quick_check", &verdict);
        if (rc == SQLITE_OK && verdict != "ok") rc = SQLITE_CORRUPT;
    }
    for (int i = 0; rc == SQLITE_OK && i < kStatementCount; ++i) {
        rc = sqlite3_prepare_v3(_db, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &_statements[i], nullptr);
        if (rc != SQLITE_OK) {
            Log::Error("storage", _path, ": ", sqlite3_errmsg(_db), " (is this a settings file?)");
        }
    }
    if (rc != SQLITE_OK) {
        // A damaged store is moved aside as it is: no checkpoint into it, its WAL left in place.
        if (_db && IsCorruption(rc)) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Close();
        return rc;
    }
    if (!existed && !readOnly) FileSystem::SyncFolder(FolderOf(_path));  // the new file's name is durable too
    return SQLITE_OK;
}

int SettingsStore::OpenReadOnly() {
    int rc = sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) rc = RunOnce(_db, "SELECT count(*) FROM sqlite_master");
    if (rc == SQLITE_OK) return rc;
    // A WAL store in a folder we cannot write has no -shm file to share: read the file as it is,
    // unchanging. A store closed cleanly keeps nothing in a WAL, so nothing is missed.
    sqlite3_close_v2(_db);
    _db = nullptr;
    std::string uri = "file:";
    for (char c : _path) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), &_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

void SettingsStore::Close() {
    for (sqlite3_stmt*& stmt : _statements) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    sqlite3_close_v2(_db);
    _db = nullptr;
}

SettingsStore::~SettingsStore() {
    if (_depth > 0) {
        Log::Warning("storage", _path, ": closed inside a transaction, its writes are dropped");
        if (!sqlite3_get_autocommit(_db)) Run(kRollback, "rollback");
    }
    Close();
}

bool SettingsStore::Run(Statement s, std::string_view what) {
    sqlite3_stmt* stmt = _statements[s];
    StatementScope scope{stmt};
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return true;
    Log::Error("storage", _path, ": ", what, " failed: ", sqlite3_errmsg(_db));
    return false;
}

// ---- reading ----

bool SettingsStore::Find(std::string_view key, Type type) const {
    sqlite3_stmt* stmt = _statements[kGet];
    BindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) {
        Log::Error("storage", _path, ": cannot read '", key, "': ", sqlite3_errmsg(_db));
        return false;
    }
    const unsigned char* typeText = sqlite3_column_text(stmt, 0);
    std::string_view stored = typeText ? reinterpret_cast<const char*>(typeText) : "";
    int valueType = sqlite3_column_type(stmt, 1);
    bool matches = stored == kTypeNames[static_cast<int>(type)];
    if (matches) {
        switch (type) {
            case Type::Bool: matches = valueType == SQLITE_INTEGER; break;
            case Type::Int: {
                sqlite3_int64 v = sqlite3_column_int64(stmt, 1);
                matches = valueType == SQLITE_INTEGER && v >= INT_MIN && v <= INT_MAX;
                break;
            }
            case Type::String: matches = valueType == SQLITE_TEXT; break;
        }
    }
    if (!matches) {
        // What was found: the type name, then the value as SQLite prints it (shortened).
        std::string value = "NULL";
        if (valueType != SQLITE_NULL) {
            const unsigned char* text = sqlite3_column_text(stmt, 1);
            value = "'" + std::string(text ? reinterpret_cast<const char*>(text) : "").substr(0, 40) + "'";
        }
        const char* valueClass = valueType == SQLITE_INTEGER ? "integer"
                                 : valueType == SQLITE_FLOAT ? "real"
                                 : valueType == SQLITE_TEXT  ? "text"
                                 : valueType == SQLITE_BLOB  ? "blob"
                                                             : "null";
        Log::Warning("storage", _path, ": '", key, "' is stored as ", stored.empty() ? "?" : stored, " ", value, " (",
                     valueClass, "), wanted ", kTypeNames[static_cast<int>(type)], ": default used");
    }
    return matches;
}

bool SettingsStore::GetBool(std::string_view key, bool def) const {
    StatementScope scope{_statements[kGet]};
    return Find(key, Type::Bool) ? sqlite3_column_int64(_statements[kGet], 1) != 0 : def;
}

int SettingsStore::GetInt(std::string_view key, int def) const {
    StatementScope scope{_statements[kGet]};
    return Find(key, Type::Int) ? static_cast<int>(sqlite3_column_int64(_statements[kGet], 1)) : def;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view def) const {
    sqlite3_stmt* stmt = _statements[kGet];
    StatementScope scope{stmt};
    if (!Find(key, Type::String)) return std::string(def);
    const unsigned char* text = sqlite3_column_text(stmt, 1);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, 1)))
                : std::string();
}

bool SettingsStore::HasKey(std::string_view key) const {
    sqlite3_stmt* stmt = _statements[kHas];
    StatementScope scope{stmt};
    BindText(stmt, 1, key);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        Log::Error("storage", _path, ": cannot read '", key, "': ", sqlite3_errmsg(_db));
    }
    return rc == SQLITE_ROW;
}

// ---- writing ----

bool SettingsStore::CanWrite(std::string_view key) const {
    if (_depth > 0 && _failed) {
        Log::Error("storage", _path, ": '", key, "' not written: the open transaction has failed");
        return false;
    }
    return true;
}

void SettingsStore::NoteWriteError() {
    // A transaction lands whole or not at all: one lost write fails all of it (SQLite itself
    // rolls the whole transaction back after some errors, such as a full disk).
    if (_depth > 0) _failed = true;
}

bool SettingsStore::Write(std::string_view key, Type type, long long intValue, std::string_view text) {
    if (!CanWrite(key)) return false;
    sqlite3_stmt* stmt = _statements[kSet];
    StatementScope scope{stmt};
    BindText(stmt, 1, key);
    sqlite3_bind_text(stmt, 2, kTypeNames[static_cast<int>(type)], -1, SQLITE_STATIC);
    if (type == Type::String) BindText(stmt, 3, text);
    else sqlite3_bind_int64(stmt, 3, intValue);
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        if (_depth == 0) Persist::Note();  // an autocommit write is a committed transaction
        return true;
    }
    Log::Error("storage", _path, ": cannot write '", key, "': ", sqlite3_errmsg(_db));
    NoteWriteError();
    return false;
}

bool SettingsStore::SetBool(std::string_view key, bool value) { return Write(key, Type::Bool, value ? 1 : 0, {}); }
bool SettingsStore::SetInt(std::string_view key, int value) { return Write(key, Type::Int, value, {}); }
bool SettingsStore::SetString(std::string_view key, std::string_view value) { return Write(key, Type::String, 0, value); }

bool SettingsStore::Delete(Statement s, std::string_view key) {
    if (!CanWrite(key)) return false;
    sqlite3_stmt* stmt = _statements[s];
    StatementScope scope{stmt};
    if (s == kDelete) BindText(stmt, 1, key);
    if (sqlite3_step(stmt) == SQLITE_DONE) {
        if (_depth == 0) Persist::Note();
        return true;
    }
    Log::Error("storage", _path, ": cannot delete '", key, "': ", sqlite3_errmsg(_db));
    NoteWriteError();
    return false;
}

bool SettingsStore::DeleteKey(std::string_view key) { return Delete(kDelete, key); }
bool SettingsStore::DeleteAll() { return Delete(kDeleteAll, "*"); }

// ---- transactions ----

bool SettingsStore::BeginTransaction() {
    _levelStart.push_back(_afterCommit.size());
    if (++_depth == 1) {
        _failed = !Run(kBegin, "begin transaction");
    } else if (!_failed && !Run(kSavepoint, "begin nested transaction")) {
        _failed = true;
    }
    return !_failed;
}

bool SettingsStore::Commit() {
    assert(_depth > 0 && "Commit without BeginTransaction");
    if (_depth == 0) {
        Log::Error("storage", _path, ": Commit without a transaction");
        return false;
    }
    _levelStart.pop_back();
    if (--_depth > 0) {
        // An inner level: its writes and callbacks now belong to the enclosing one.
        if (!_failed && !Run(kRelease, "commit nested transaction")) _failed = true;
        return !_failed;
    }
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(_afterCommit);
    bool ok = !_failed && Run(kCommit, "commit");
    if (!ok) {
        if (_failed) Log::Error("storage", _path, ": transaction failed, nothing of it was written");
        if (!sqlite3_get_autocommit(_db)) Run(kRollback, "rollback");
    }
    _failed = false;
    if (!ok) return false;
    Persist::Note();
    // The store is closed to this transaction already: a callback may open the next one.
    for (auto& f : callbacks) f();
    return true;
}

void SettingsStore::Rollback() {
    assert(_depth > 0 && "Rollback without BeginTransaction");
    if (_depth == 0) {
        Log::Error("storage", _path, ": Rollback without a transaction");
        return;
    }
    _afterCommit.resize(_levelStart.back());
    _levelStart.pop_back();
    if (--_depth > 0) {
        if (!_failed && !(Run(kRollbackTo, "roll back nested transaction") && Run(kRelease, "close nested transaction"))) {
            _failed = true;
        }
        return;
    }
    if (!sqlite3_get_autocommit(_db)) Run(kRollback, "rollback");
    _failed = false;
}

void SettingsStore::AfterCommit(std::function<void()> f) {
    if (_depth == 0) {
        f();
        return;
    }
    _afterCommit.push_back(std::move(f));
}

}  // namespace Engine
