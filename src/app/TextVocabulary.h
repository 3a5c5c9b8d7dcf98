#pragma once

class ConfigManager;
class TextEngine;

// Teaches the text engine the game's own words, so a line never breaks inside one: the names
// of the pet and fish tables and the words of rewards and nests (普通窝, 旅行券, 钻石…).
void KeepGameWords(const ConfigManager& config, TextEngine& text);
