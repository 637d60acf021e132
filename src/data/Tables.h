#pragma once

// The row classes of the design data, Dravik_Weapon and the rest: plain structs with one public field per
// column. Schema.def lists their fields, Row.h their lookups. DesignData.h loads them.

#include <array>
#include <glm/ext/vector_float2.hpp>
#include <string>
#include <string_view>

#include "data/Row.h"
#include "data/Text.h"

#define TABLE(Class)                        \
    struct Class final : data::Row<Class> { \
        data::Text name;
#define COLUMN(Type, Name, ...) Type Name{};
#define MEMBERS(...) __VA_ARGS__
// clang-format off
#define END_TABLE };
// clang-format on
#include "data/Schema.def"
