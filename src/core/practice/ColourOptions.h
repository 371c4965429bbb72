// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The twelve colour boxes of the practice window: the colour each box shows and
// the colour a click applies to the target box and the verse box. Colours are
// 0x00BBGGRR or system colours 0x800000nn.

#include <array>
#include <cstdint>

namespace wubi {

struct ColourOption {
    int picture;         // the box is Picture<n>
    int left, top;       // twips
    std::uint32_t shown; // the box's own colour
    std::uint32_t applied;
    bool text; // text colour, else background colour
};

// Upper group: text colours; lower group: background colours.
inline constexpr std::array<ColourOption, 12> kColourOptions = {{
    {5, 8520, 1800, 0x000000FF, 0x000249F0, true},
    {6, 8760, 1800, 0x00008080, 0x00028488, true},
    {7, 9000, 1800, 0x00008000, 0x00029810, true},
    {4, 8520, 2040, 0x80000005, 0x80000005, true},
    {3, 8760, 2040, 0x000000C0, 0x000032C8, true},
    {2, 9000, 2040, 0x80000007, 0x00002710, true},
    {8, 8520, 3000, 0x0000C000, 0x0002BF20, false},
    {9, 8760, 3000, 0x00000000, 0x80000007, false},
    {10, 9000, 3000, 0x00008000, 0x00028C58, false},
    {11, 8520, 3240, 0x000080FF, 0x000222E0, false},
    {12, 8760, 3240, 0x80000001, 0x80000001, false},
    {13, 9000, 3240, 0x80000005, 0x80000005, false},
}};

// The entry of Picture<n>; nullptr for a number that is no colour box.
inline constexpr const ColourOption *colourOption(int picture) {
    for (const ColourOption &o : kColourOptions)
        if (o.picture == picture)
            return &o;
    return nullptr;
}

} // namespace wubi
