#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SystemRecord {
};
