#include "model/GridMask.h"

#include "model/InputLimits.h"
#include "model/PuzzleWindow.h"
#include "model/WordGrid.h"
#include "core/UberWriteable.h"
#include "core/XMLToolbox.h"
#include "core/xString.h"

#include "framework/CooperativeThread.h"
#include "framework/Dialogs.h"
#include "framework/Text.h"

#include <algorithm>
#include <utility>
#include <climits>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace {

// The fill replacement that asks for toggling instead of a stored value.
const QString kToggleFill = QStringLiteral("999999");

// The integer value of a text's leading number, held to the range of int.
int LeadingInt(const QString& text) {
  return int(std::clamp<qint64>(Text::LeadingInteger(text), INT_MIN, INT_MAX));
}

}  // namespace

size_t GridMask::Index(int x, int y) const {
  if (x < 0 || x > mMaxX || y < 0 || y > mMaxY) throw std::out_of_range("grid mask coordinate outside the mask");
  return size_t(y) * size_t(mMaxX + 1) + size_t(x);
}

void GridMask::Resize(int maxX, int maxY) {
  maxX = std::max(maxX, -1);
  maxY = std::max(maxY, -1);
  // Every new document, type change and run sets the size it already has.
  if (maxX == mMaxX && maxY == mMaxY) return;
  std::vector<uint32_t> toggles(size_t(maxX + 1) * size_t(maxY + 1), 0);
  for (int y = 0; y <= std::min(maxY, mMaxY); ++y) {
    for (int x = 0; x <= std::min(maxX, mMaxX); ++x)
      toggles[size_t(y) * (maxX + 1) + x] = mToggles[Index(x, y)];
    Threads::Yield();
  }
  mToggles = std::move(toggles);
  mMaxX = maxX;
  mMaxY = maxY;
  DropClearCache();
}

void GridMask::ResetToggles() {
  std::fill(mToggles.begin(), mToggles.end(), 0);
  // No place holds any other value now: the table starts afresh.
  mValues.resize(1);
  mValueIndex = {{QString(), 0}};
  DropClearCache();
}

void GridMask::SetValueAt(size_t index, const QString& value) {
  auto found = mValueIndex.constFind(value);
  if (found == mValueIndex.constEnd()) {
    found = mValueIndex.insert(value, uint32_t(mValues.size()));
    mValues.push_back(value);
  }
  mToggles[index] = *found;
}

void GridMask::SetCoordValue(const GridCoord& coord, const QString& value) {
  SetValueAt(Index(coord.mX, coord.mY), value);
  DropClearCache();
}

QString GridMask::GetCoordValue(const GridCoord& coord) const {
  return ValueAt(Index(coord.mX, coord.mY));
}

QString GridMask::ToggleCoordValue(const GridCoord& coord) {
  int n = GetNumberPartOfValue(GetCoordValue(coord));
  if (n >= 3) n = 2;
  const int next = (n + 1) % 3;  // C++ keeps the dividend's sign, as the cycle expects
  const QString value = next == 0 ? QString() : QString::number(next);
  SetCoordValue(coord, value);
  return value;
}

bool GridMask::IsXYUnblocked(int x, int y) const {
  const QString& value = ValueAt(Index(x, y));
  return value.isEmpty() || !GetStringPartOfValue(value).isEmpty();
}

bool GridMask::IsCoordUnblocked(const GridCoord& coord) const {
  return IsXYUnblocked(coord.mX, coord.mY);
}

bool GridMask::IsClear() const {
  if (mIsClearComputed) return isClearCache;
  mIsClearComputed = true;
  for (int x = 0; x <= mMaxX; ++x) {
    for (int y = 0; y <= mMaxY; ++y) {
      Threads::Yield();
      if (mToggles[Index(x, y)] != 0) {
        isClearCache = false;
        return false;
      }
    }
  }
  isClearCache = true;
  return true;
}

bool GridMask::IntersectsWithGridCoordSet(const xString& answer, const std::vector<GridCoord>& cells) const {
  // A cell past the answer's last character carries no letter, so it cannot conflict.
  const size_t count = std::min(cells.size(), size_t(answer.Len()));
  for (size_t k = 0; k < count; ++k) {
    Threads::Yield();
    const GridCoord& cell = cells[k];
    if (!CoordsInBounds(cell)) continue;
    const QString& value = ValueAt(Index(cell.mX, cell.mY));
    if (value.isEmpty()) continue;
    if (!Text::Equal(answer.El(int(k) + 1), GetStringPartOfValue(value))) return true;
  }
  return false;
}

void GridMask::Copy(const GridMask& source) {
  if (&source == this) return;
  mMaxX = source.mMaxX;
  mMaxY = source.mMaxY;
  mToggles = source.mToggles;
  mValues = source.mValues;
  mValueIndex = source.mValueIndex;
  mIsClearComputed = source.mIsClearComputed;
  isClearCache = source.isClearCache;
}

std::unique_ptr<GridMask> GridMask::Clone() const {
  auto clone = std::make_unique<GridMask>();
  clone->Copy(*this);
  return clone;
}

QString GridMask::GetUniversalLineDelimiter() {
  return QString(QChar(13));
}

GridCoord GridMask::GetCoordinateFromIJ(int i, int j, bool across) {
  return across ? GridCoord(j, i) : GridCoord(i, j);
}

std::optional<GridCoord> GridMask::FindAnUnblockedCoord() const {
  for (int x = 0; x <= mMaxX; ++x) {
    for (int y = 0; y <= mMaxY; ++y) {
      Threads::Yield();
      if (IsXYUnblocked(x, y)) return GridCoord(x, y);
    }
  }
  return std::nullopt;
}

QString GridMask::GetStringPartOfValue(const QString& value) {
  return value.startsWith(QLatin1Char('3')) ? value.mid(1) : QString();
}

QString GridMask::PrepareStringForMask(const QString& letter) {
  return QStringLiteral("3") + letter;
}

int GridMask::GetNumberPartOfValue(const QString& value) {
  return LeadingInt(value);
}

ClueList GridMask::GetGridWords(PuzzleWindow& window) const {
  ClueList words;
  const bool rightToLeft = window.IsTextRightToLeft();
  if (rightToLeft) {
    SetHalfOfGridWords(window, words, 0, mMaxY, 1, mMaxX, 0, -1, true);
  } else {
    SetHalfOfGridWords(window, words, 0, mMaxY, 1, 0, mMaxX, 1, true);
  }
  SetHalfOfGridWords(window, words, 0, mMaxX, 1, 0, mMaxY, 1, false);
  return words;
}

void GridMask::SetHalfOfGridWords(PuzzleWindow& window, ClueList& words, int outerStart,
                                  int outerEnd, int outerStep, int innerStart, int innerEnd,
                                  int innerStep, bool across) const {
  const auto notPast = [](int index, int end, int step) { return step < 0 ? index >= end : index <= end; };
  for (int i = outerStart; notPast(i, outerEnd, outerStep); i += outerStep) {
    QString word;
    int wordCells = 0;  // a letter may be several characters, so the word is measured in cells
    GridCoord wordStart;
    for (int j = innerStart; notPast(j, innerEnd, innerStep); j += innerStep) {
      Threads::Yield();
      const GridCoord cell = GetCoordinateFromIJ(i, j, across);
      QString letter = window.GetGridLetter(cell);
      if (letter.isEmpty() && CoordsInBounds(cell)) letter = GetStringPartOfValue(GetCoordValue(cell));
      if (!letter.isEmpty()) {
        if (wordCells == 0) wordStart = cell;
        word += letter;
        ++wordCells;
      }
      if (letter.isEmpty() || j == innerEnd) {
        if (wordCells > 1) {
          auto entry = std::make_shared<ClueAndAnswer>(&window);
          entry->answer = word;
          entry->SetPosition(wordStart.mX, wordStart.mY, across ? 0 : 1, across && innerStep < 0, false);
          words.push_back(entry);
        }
        word.clear();
        wordCells = 0;
      }
    }
  }
}

void GridMask::FloodFill(PuzzleWindow& window, const GridCoord& start, const QString& target,
                         const QString& replacement) {
  if (Text::Equal(replacement, target)) return;
  const bool startHasLetter = !window.GetGridLetter(start).isEmpty();
  const int targetNumber = GetNumberPartOfValue(target);
  // A filled cell may still match (a target of -3 matches every unblocked cell, a replacement
  // may keep the target's number), so each cell is filled at most once.
  std::vector<bool> filled(mToggles.size(), false);
  std::deque<GridCoord> queue{start};
  while (!queue.empty()) {
    Threads::Yield();
    const GridCoord c = queue.front();
    queue.pop_front();
    if (!CoordsInBounds(c) || filled[Index(c.mX, c.mY)]) continue;
    const QString letter = window.GetGridLetter(c);
    const bool hasLetter = !letter.isEmpty();
    const QString value = ValueAt(Index(c.mX, c.mY));
    const bool matches = (GetNumberPartOfValue(value) == targetNumber && hasLetter == startHasLetter) ||
                         (targetNumber == -3 && IsXYUnblocked(c.mX, c.mY));
    if (!matches) continue;
    filled[Index(c.mX, c.mY)] = true;
    if (replacement != kToggleFill) {
      SetCoordValue(c, replacement);
    } else if (hasLetter) {
      SetCoordValue(c, target.isEmpty() ? PrepareStringForMask(letter) : QString());
    } else {
      ToggleCoordValue(c);
    }
    queue.push_back(GridCoord(c.mX + 1, c.mY));
    queue.push_back(GridCoord(c.mX - 1, c.mY));
    queue.push_back(GridCoord(c.mX, c.mY + 1));
    queue.push_back(GridCoord(c.mX, c.mY - 1));
  }
}

void GridMask::Save(UberWriteable& writer) const {
  const QByteArray name("GridMask");
  writer.WriteLine(XMLToolbox::MakeXMLTag(name, "hBound", mMaxX, "vBounds", mMaxY));
  const QString delimiter = GetUniversalLineDelimiter();
  // Each of the few distinct values is spelled once, with the blank that ends its cell.
  std::vector<QString> spelled;
  spelled.reserve(mValues.size());
  for (QString value : mValues) {
    if (value.isEmpty()) value = QStringLiteral("0");
    // The space separates cells, so a space inside a value travels as a TAB.
    value.replace(QLatin1Char(' '), QLatin1Char('\t'));
    spelled.push_back(value + QLatin1Char(' '));
  }
  QString row;
  for (int y = 0; y <= mMaxY; ++y) {
    row.clear();
    for (int x = 0; x <= mMaxX; ++x) {
      Threads::Yield();
      row += spelled[mToggles[Index(x, y)]];
    }
    writer.Write(row + delimiter);
  }
  writer.WriteLine(XMLToolbox::MakeXMLEndTag(name));
}

namespace {

// The element's content without the line end after its start tag and the space and carriage
// return after its last row. A TAB is kept: at the very end it is the locked blank of the
// bottom-right cell.
QByteArray TrimMaskContent(const QByteArray& content) {
  const auto trimmed = [](char c) { return c == ' ' || c == '\r' || c == '\n'; };
  qsizetype first = 0;
  qsizetype last = content.size();
  while (first < last && trimmed(content[first])) ++first;
  while (last > first && trimmed(content[last - 1])) --last;
  return content.mid(first, last - first);
}

}  // namespace

QStringList GridMask::Load(const QByteArray& source, bool olderFormatFix, QWidget* over) {
  QStringList shortened;
  QByteArray text = source;
  if (olderFormatFix) {
    // Older versions ended a locked blank's "3" with a line end instead of a space.
    text.replace("\r\n", "\r").replace('\n', '\r');
    text.replace("3\r", "3\t");
  }
  const QByteArray name("GridMask");
  int maxX = LeadingInt(QString::fromUtf8(XMLToolbox::GetXMLTagParam(text, name, "hBound", "-1")));
  int maxY = LeadingInt(QString::fromUtf8(XMLToolbox::GetXMLTagParam(text, name, "vBounds", "-1")));
  // A mask for a grid no puzzle can have is refused, not trimmed: it was made for none of ours.
  if (maxX >= WordGrid::kMaxSide || maxY >= WordGrid::kMaxSide) {
    Dialogs::ShowMessage(WordGrid::SizeLimitMessage(qint64(maxX) + 1, qint64(maxY) + 1),
                         QStringLiteral("The puzzle mask was not changed."), over);
    return shortened;
  }
  if ((maxX != mMaxX || maxY != mMaxY) && !WarnUserAboutMaskSizeMismatch(over)) return shortened;
  // A larger element is cut to the mask's size; the mask keeps its own.
  maxX = std::min(maxX, mMaxX);
  maxY = std::min(maxY, mMaxY);
  DropClearCache();
  // An element without content (or without its end tag) holds no rows, not one empty row.
  const QByteArray content = TrimMaskContent(XMLToolbox::GetXMLTagRegion(text, name));
  const QList<QByteArray> rows = content.isEmpty() ? QList<QByteArray>() : content.split('\r');
  // A million cells spell a few values: each spelling short enough never to be cut is read once.
  std::unordered_map<std::string_view, uint32_t> known;
  for (int y = 0; y <= maxY && y < rows.size(); ++y) {
    const QByteArray& row = rows[y];
    // The cells are the row's pieces between blanks; a cell past the last piece is open.
    qsizetype start = 0;
    for (int x = 0; x <= maxX; ++x) {
      Threads::Yield();
      const size_t index = Index(x, y);
      if (start > row.size()) {
        SetValueAt(index, QString());
        continue;
      }
      qsizetype end = row.indexOf(' ', start);
      if (end < 0) end = row.size();
      const std::string_view field(row.constData() + start, size_t(end - start));
      start = end + 1;
      if (const auto found = known.find(field); found != known.end()) {
        mToggles[index] = found->second;
        continue;
      }
      QString value = QString::fromUtf8(field.data(), qsizetype(field.size()));
      if (value == QLatin1String("0")) value.clear();
      value.replace(QLatin1Char('\t'), QLatin1Char(' '));
      if (value.size() > InputLimits::kMaxAnswerLength) {
        value = InputLimits::Limited(value, InputLimits::kMaxAnswerLength,
                                     QStringLiteral("The mask's cell %1, %2").arg(x + 1).arg(y + 1), shortened);
        SetValueAt(index, value);
        continue;
      }
      SetValueAt(index, value);
      known.emplace(field, mToggles[index]);
    }
  }
  return shortened;
}

bool GridMask::ShouldProceedActionRequiresClearingMask(PuzzleWindow& window) const {
  if (IsClear()) return true;
  MessageDialog dialog;
  dialog.Message = QStringLiteral("Wordloom can't proceed without first clearing the puzzle mask.");
  dialog.ActionCaption = QStringLiteral("Clear Puzzle Mask");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  return Dialogs::ShowSheet(dialog, window.DialogParent()) != MessageButton::Cancel;
}

bool GridMask::WarnUserAboutMaskSizeMismatch(QWidget* over) {
  MessageDialog dialog;
  dialog.Over = over;
  dialog.Message = QStringLiteral(
      "The size of the mask you have chosen doesn't match the size of your puzzle.  Do you want "
      "Wordloom to trim and/or extend the mask to fit the puzzle?");
  dialog.ActionCaption = QStringLiteral("Trim Mask");
  dialog.CancelCaption = QStringLiteral("Cancel");
  dialog.CancelVisible = true;
  return Dialogs::ShowModal(dialog) != MessageButton::Cancel;
}
