// What is at a path, asked of the system without opening it: whether a file or a folder is there,
// whether nothing at all is, and the folders the game stands in; and a file moved to a new name.
#pragma once

#include <string>

// what separates a path's folders: a slash, and on Windows a backslash too
#ifdef _WIN32
constexpr char SEPARATORS[] = "/\\";
#else
constexpr char SEPARATORS[] = "/";
#endif

// Something is at `path`, where its links lead: a link that leads nowhere, or a path the system
// will not look along (a folder on its way that cannot be searched), is not.
bool file_exists(const std::string& path);

// Nothing at all is at `path`: neither it nor a folder on its way is there. A link that leads
// nowhere is something, and so is a path the system will not look along: it may hold a file.
bool nothing_at(const std::string& path);

// A folder is at `path`, where its links lead.
bool is_folder(const std::string& path);
// `path` itself is a folder (a link to one is not).
bool folder_itself(const std::string& path);
// Why no folder is at `path` ("no such folder", "not a folder", "cannot look in the folder
// (REASON)"); empty when one is.
std::string folder_trouble(const std::string& path);
// `a` and `b` name the same folder (through links, "..", a trailing slash).
bool same_folder(const std::string& a, const std::string& b);

// the working folder ("." when the system cannot say)
std::string working_folder();

// `from` given the name `to`. Where `replace`, a file already named `to` is replaced; else it stays
// and the move fails with errno EEXIST. False, with errno, when it cannot be moved.
bool move_file(const std::string& from, const std::string& to, bool replace);
