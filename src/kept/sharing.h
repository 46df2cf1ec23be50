// Two copies of the game open at once keep one folder: each saves its records merged with what
// the other kept, and keeps a best replay only while its race is the best the records hold; one
// copy at a time, under an advisory lock on records.lock beside the records.
#pragma once

#include <string>

#include "kept/records.h"
#include "system/file_lock.h"

using KeptLock = FileLock; // busy: another copy held it for all the time given

// Takes the lock, waiting up to `wait_ms` milliseconds (0: not at all) for a copy that holds it;
// when that copy holds it still, it is not taken and `busy` says so. Where it cannot be taken for
// another reason (no folder, a folder that cannot be written) it is not, and the caller goes on
// without it, as a single copy would.
KeptLock lock_kept_folder(int wait_ms);
void unlock_kept_folder(KeptLock& lock);

// Each kind's race, lap and place the better of the two (with its day), and the ghost setting
// `mine`'s when `ghost_mine`, else `theirs`'.
Records merge_records(const Records& mine, const Records& theirs, bool ghost_mine);

// save_records of `records` merged with what the records file holds now (none when it is
// missing, unreadable or damaged: the ghost setting is then `records`' own); `records` becomes
// the merge, saved or not. Asked under the lock.
bool save_merged_records(Records& records, bool ghost_mine, std::string& message);

// The records file now holds a race of car kind `kind` (0 to 5) faster than `seconds`: a best
// replay of that race is not to replace the kind's. Asked under the lock.
bool faster_race_kept(int kind, double seconds);

// the lock's file; empty without a records folder
std::string kept_lock_path();
