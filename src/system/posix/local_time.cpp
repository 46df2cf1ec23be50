// localtime_r(3): the system's time zone, read once, and no shared result.

#include "system/local_time.h"

#include <time.h>

bool local_time(std::time_t when, std::tm& local) { return localtime_r(&when, &local) != nullptr; }
