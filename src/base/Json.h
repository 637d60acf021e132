#pragma once

#include <nlohmann/json_fwd.hpp>

// Headers name the type through this file; only sources that build or read values include
// <nlohmann/json.hpp>, which is slow to compile.
using Json = nlohmann::json;
