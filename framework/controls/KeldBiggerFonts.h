#pragma once

// Set by a host before its forms are built: every framework control whose font is 8 points uses
// 9 points instead when it is loaded. Off unless a host turns it on.
inline bool BiggerFonts = false;
