// Helpers for the Gridwell tests: words from plain text, a core over a small grid, the grid as
// rows of text, and a check that a finished grid is a proper crossword.
#pragma once

#include "Gridwell/PuzzleEngineCore/PreparedRun.h"
#include "Gridwell/PuzzleEngineCore/PuzzleEngineCore.h"
#include "Gridwell/PuzzleEngineCore/XString.h"

#include <memory>
#include <string>
#include <vector>

namespace GridwellTest {

// One letter per UTF-8 code point; clue type 0 unless given, score = letter count.
Gridwell::XString Word(const std::string& text, int32_t clueType = 0);
std::vector<Gridwell::XString> Words(const std::vector<std::string>& texts);

std::shared_ptr<const Gridwell::PreparedRun> Run(const std::vector<Gridwell::XString>& words, int32_t width, int32_t height,
                                       const std::vector<std::string>& mask = {});

// Rows of the grid, "." for an empty cell.
std::vector<std::string> Rows(const Gridwell::PuzzleEngineCore& core);

// Empty when the grid is a proper crossword of its placed words: each placed word stands in its
// cells with empty cells before and after it, every letter belongs to a placed word, and every
// run of two or more letters across or down is exactly one placed word. Otherwise the faults.
std::vector<std::string> CrosswordFaults(const Gridwell::PuzzleEngineCore& core);

}  // namespace GridwellTest
