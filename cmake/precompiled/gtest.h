// The headers the tests of the layers below the windows share, compiled
// once for all of them (cmake/PrecompiledHeaders.cmake).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>
