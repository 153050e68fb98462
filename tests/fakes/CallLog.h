#pragma once

#include <string>
#include <vector>

// The calls a group of recording fakes saw, one line each, in the order made;
// fakes that share one log show how their calls interleave.
using CallLog = std::vector<std::string>;
