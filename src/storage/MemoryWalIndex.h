#pragma once

namespace storage {

// The name of an SQLite file system that keeps a write-ahead log's index in this process's memory instead of
// in a shared-memory file beside the database. The connections of one process share it, so that one can fold
// the log into the file while another commits, and a start on a full disk needs no new file. No other process
// may open the database meanwhile; the data folder's lock sees to that. Registered on first use.
const char* MemoryWalIndex();

}  // namespace storage
