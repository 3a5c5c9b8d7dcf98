#pragma once

#include <string>

class PlayDriver;

// The node tree as text, for writing scripts: one node a line, indented by depth, with its
// path-able name, "(inactive)" when it is switched off, its rectangle in design space
// (x y width height, origin top left, as tapat reads positions) and its own text.
std::string DescribeNodeTree(const PlayDriver& driver);
