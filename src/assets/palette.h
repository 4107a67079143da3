// The one palette of the artwork and its outline rule.
//
// Palette: every picture on both sheets is painted in DawnBringer's public
// 32 colours below, plus the colours the game itself fixes (the colour key,
// magenta, the outline grey, pure black for free space, the grid's blue and
// the stars' grey). Shades between two colours are ordered dithers of them,
// never mixed colours. The museum's pictures of old home-computer screens
// are the one exception: those screens had pure primaries of their own.
//
// Outline: every figure of the sprite sheet (cells, glyphs, the logo, the
// side-room pictures) is ringed with the outline grey (73, 73, 73); dark
// parts inside a figure use NearBlack, never pure black, which is
// transparent. Shots, lasers and balls, which are light rather than things,
// are drawn bright without a ring. Pictures on the background sheet ring
// their furniture (door frames, number plates, signs, the lift, lamps,
// plants, picture frames, sills, the television) with the same grey.
#pragma once

#include "base/bitmap.h"

// The shared palette (DawnBringer's 32 colours) and the colours the game fixes.
namespace pal {
constexpr Colour Black = Rgb(0x00, 0x00, 0x00);        // transparent on the sprite sheet
constexpr Colour NearBlack = Rgb(0x22, 0x20, 0x34);    // dark parts of figures
constexpr Colour DeepPurple = Rgb(0x45, 0x28, 0x3c);
constexpr Colour DarkBrown = Rgb(0x66, 0x39, 0x31);
constexpr Colour Brown = Rgb(0x8f, 0x56, 0x3b);
constexpr Colour Orange = Rgb(0xdf, 0x71, 0x26);
constexpr Colour Tan = Rgb(0xd9, 0xa0, 0x66);
constexpr Colour Skin = Rgb(0xee, 0xc3, 0x9a);
constexpr Colour Yellow = Rgb(0xfb, 0xf2, 0x36);
constexpr Colour LightGreen = Rgb(0x99, 0xe5, 0x50);
constexpr Colour Green = Rgb(0x6a, 0xbe, 0x30);
constexpr Colour Teal = Rgb(0x37, 0x94, 0x6e);
constexpr Colour Olive = Rgb(0x4b, 0x69, 0x2f);
constexpr Colour DarkOlive = Rgb(0x52, 0x4b, 0x24);
constexpr Colour SlateGreen = Rgb(0x32, 0x3c, 0x39);
constexpr Colour Indigo = Rgb(0x3f, 0x3f, 0x74);
constexpr Colour SeaBlue = Rgb(0x30, 0x60, 0x82);
constexpr Colour Blue = Rgb(0x5b, 0x6e, 0xe1);
constexpr Colour SkyBlue = Rgb(0x63, 0x9b, 0xff);
constexpr Colour Cyan = Rgb(0x5f, 0xcd, 0xe4);
constexpr Colour Ice = Rgb(0xcb, 0xdb, 0xfc);
constexpr Colour White = Rgb(0xff, 0xff, 0xff);
constexpr Colour SteelGrey = Rgb(0x9b, 0xad, 0xb7);
constexpr Colour Grey = Rgb(0x84, 0x7e, 0x87);
constexpr Colour DimGrey = Rgb(0x69, 0x6a, 0x6a);
constexpr Colour DarkGrey = Rgb(0x59, 0x56, 0x52);
constexpr Colour Purple = Rgb(0x76, 0x42, 0x8a);
constexpr Colour Red = Rgb(0xac, 0x32, 0x32);
constexpr Colour Pink = Rgb(0xd9, 0x57, 0x63);
constexpr Colour Rose = Rgb(0xd7, 0x7b, 0xba);
constexpr Colour Khaki = Rgb(0x8f, 0x97, 0x4a);
constexpr Colour Ochre = Rgb(0x8a, 0x6f, 0x30);
// Fixed by the game.
constexpr Colour Key = Rgb(255, 255, 0);         // sprite-sheet colour key
constexpr Colour Magenta = Rgb(255, 0, 255);     // outside every region
constexpr Colour Outline = Rgb(73, 73, 73);      // sprite outlines
constexpr Colour PureBlue = Rgb(0, 0, 255);
constexpr Colour PureRed = Rgb(255, 0, 0);
constexpr Colour StarGrey = Rgb(200, 200, 200);
}  // namespace pal
