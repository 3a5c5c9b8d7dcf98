#pragma once

// Registers the answer-entry levels (keypads, cells, carousels) by class name.
void RegisterAnswerLevels();
