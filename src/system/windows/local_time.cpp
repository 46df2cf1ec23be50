// localtime_s: the system's time zone, and no shared result.

#include "system/local_time.h"

bool local_time(std::time_t when, std::tm& local) { return localtime_s(&local, &when) == 0; }
