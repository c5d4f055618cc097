// Stored settings (bool, int, string by key) in one SQLite file, every write durable on return.
//   auto prefs = SettingsStore::Open(DataFolder::File("settings.db"));   // nullptr if unusable
//   prefs->SetInt("hearts", 3);                  // on disk (WAL, synchronous FULL) when it returns
//   { SettingsStore::Transaction t(*prefs); prefs->SetInt("a", 1); prefs->SetInt("b", 1); t.Commit(); }
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// One store per file, used from one thread (the main thread). The file's format is one table
// `prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)`, type one of "bool" (value 0/1),
// "int" (integer) or "string" (text).
//
// Transactions nest. The outermost BeginTransaction starts one real transaction (BEGIN
// IMMEDIATE) and its Commit is one durable commit; inner levels are savepoints:
//   - an inner Commit folds its writes into the enclosing level (nothing is durable yet);
//   - an inner Rollback drops only that level's writes and its queued AfterCommit callbacks,
//     the enclosing transaction goes on;
//   - the outermost Rollback drops everything.
// When a write fails inside a transaction (the disk is full, the file is locked by another
// process), the whole transaction is failed: later writes in it return false, every Commit up to
// the outermost returns false and nothing of it lands. Reads see the transaction's own writes.
class SettingsStore {
public:
    // Opens or creates the store at `path` (its folder must exist). A file that is not a
    // database, or a damaged one, is moved aside with its -wal and -shm files as
    // `<path>.corrupt-<unix time>` (`-wal`, `-shm` appended to that) and a fresh store is started,
    // holding every row of the damaged one that can still be read (WasSalvaged).
    // A file that can be read but not written (a read-only data folder) is opened read-only, with
    // one log line: reads give the stored values, every write fails with its own log line.
    // nullptr, with a log line, when the file cannot be opened at all.
    static std::unique_ptr<SettingsStore> Open(const std::string& path);
    ~SettingsStore();  // rolls back a transaction left open (with a log line)
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // `def` when the key is absent; `def` and a log line (once per key and type asked for) when
    // it is stored with another type. An int stored beyond 32 bits reads clamped to INT_MIN ..
    // INT_MAX, with one log line.
    [[nodiscard]] bool GetBool(std::string_view key, bool def) const;
    [[nodiscard]] int GetInt(std::string_view key, int def) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // Outside a transaction: durable when they return true. Inside one: part of it. A key keeps
    // one type: setting it with another type replaces the old value. False, with a log line,
    // when the write failed.
    bool SetBool(std::string_view key, bool value);
    bool SetInt(std::string_view key, int value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Opens a level (see the class comment). False when the transaction could not be started;
    // the level still counts and must be closed with Commit or Rollback.
    bool BeginTransaction();
    // Closes the innermost level, keeping its writes. True for the outermost level when the
    // transaction is on disk; for an inner level when its writes joined the enclosing one.
    bool Commit();
    // Closes the innermost level, dropping its writes.
    void Rollback();
    // With no transaction open, runs `f` at once. Otherwise queues it: it runs after the
    // outermost Commit has put the data on disk, in the order queued, and is discarded if its
    // level or an enclosing one rolls back or the commit fails. The game raises its events
    // through this, so listeners only ever see durable data.
    void AfterCommit(std::function<void()> f);
    [[nodiscard]] bool InTransaction() const { return _depth > 0; }
    [[nodiscard]] int TransactionDepth() const { return _depth; }
    [[nodiscard]] const std::string& GetPath() const { return _path; }
    [[nodiscard]] bool IsReadOnly() const { return _readOnly; }
    // The file was damaged when opened: this store started afresh with what could be read of it.
    [[nodiscard]] bool WasSalvaged() const { return _salvaged; }
    // Called after every write, delete or commit that failed (after its log line), on the
    // store's thread: the game tells the player that progress is not being kept.
    void SetOnWriteFailed(std::function<void()> f) { _onWriteFailed = std::move(f); }

    // One transaction level for a scope: rolls back in its destructor unless Commit() was called.
    class Transaction {
    public:
        explicit Transaction(SettingsStore& store) : _store(store) { _store.BeginTransaction(); }
        ~Transaction() { if (!_closed) _store.Rollback(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        bool Commit() { _closed = true; return _store.Commit(); }
        void Rollback() { _closed = true; _store.Rollback(); }

    private:
        SettingsStore& _store;
        bool _closed = false;
    };

private:
    enum Statement : int { kGet, kHas, kSet, kDelete, kDeleteAll, kBegin, kCommit, kRollback,
                           kSavepoint, kRelease, kRollbackTo, kStatementCount };
    enum class Type : int { Bool, Int, String };

    explicit SettingsStore(std::string path) : _path(std::move(path)) {}
    // Opens the connection, sets it up and checks the file; SQLITE_OK or the failing code.
    int Connect(bool readOnly);
    // Opens `_path` for reading only, as an unchanging file when it cannot be shared.
    int OpenReadOnly();
    void Close();
    // Steps a cached statement with no parameters to its end; false with a log line on failure.
    bool Run(Statement s, std::string_view what);
    // Finds `key` of `type`: a row on the get statement (caller resets it) or false.
    bool Find(std::string_view key, Type type) const;
    bool Write(std::string_view key, Type type, long long intValue, std::string_view text);
    bool Delete(Statement s, std::string_view key);
    // Whether a write may proceed; marking the open transaction failed after a write error.
    bool CanWrite(std::string_view key) const;
    void NoteWriteError();
    void ReportWriteFailed() const;
    // Copies every row of the damaged store at `from` that can still be read into this one (one
    // transaction); the number copied.
    int Salvage(const std::string& from);
    // Logs a warning about `key` unless one with the same `topic` was logged already.
    template <class... Args>
    void WarnOnce(std::string_view key, std::string_view topic, const Args&... parts) const;

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _statements[kStatementCount] = {};
    int _depth = 0;
    bool _readOnly = false;
    bool _salvaged = false;
    bool _failed = false;                            // the open transaction cannot commit
    std::function<void()> _onWriteFailed;
    mutable std::set<std::string> _warned;           // "<topic>:<key>" already warned about
    std::vector<std::function<void()>> _afterCommit;  // queued until the outermost commit
    std::vector<size_t> _levelStart;                 // _afterCommit's size when each level opened
};

}  // namespace Engine
