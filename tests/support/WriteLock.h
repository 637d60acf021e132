#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace tests {

// Holds a database's write lock from a connection of its own, as another process may, while it lives.
class WriteLock final {
public:
    explicit WriteLock(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    WriteLock(const WriteLock&) = delete;
    ~WriteLock() { sqlite3_close_v2(db_); }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace tests
