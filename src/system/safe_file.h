// The game's own small files (records, replays): written whole or not at all, so a crash or a
// power cut mid-write leaves the old file or the new one, and read back only when they are plain
// files of a sensible size.
#pragma once

#include <cstddef>
#include <string>

// Replaces `path` with `bytes`: they go to a new temporary file in the same folder, reach the
// disk, and only then take the file's name. False, with the reason in one short line, when any
// step fails; `path` is then as it was and no temporary file is left behind.
bool write_file_safely(const std::string& path, const std::string& bytes, std::string& error);

// The file a save to `path` is to replace: `path` itself, or where its symbolic links lead (a link
// to a file not made yet too), so that a file kept elsewhere through a link stays a link. A link
// followed further than the system follows one is taken as it is.
std::string through_links(const std::string& path);

// Removes what write_file_safely left beside `path` when its writer was killed mid-write: the
// regular files named as its temporary files for `path` ("records.tmp.PID.N") whose process no
// longer runs. Nothing else, and no file of a process that runs, is touched.
void remove_dead_temporaries(const std::string& path);

// Makes the folder `dir` and any of its parents that are missing (mode 0755). True when it is
// there already; false, with the reason, when it or a parent cannot be made or is not a folder.
bool make_folders(const std::string& dir, std::string& error);

// The whole of the file at `path`, which must be a regular file of at most `limit` bytes: a
// folder, a pipe, a device or a larger file is refused before a byte of it is read.
bool read_small_file(const std::string& path, size_t limit, std::string& bytes, std::string& error);
