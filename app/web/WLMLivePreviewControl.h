#pragma once
// A small schematic of the web player page as a set of web player settings will make it look:
// the page colour with a light frame, the menu bar with the hint and check menus the limits
// allow and a swatch of the accent colour, the title, and the grid and clue list placed as the
// clue-list position and the accordion say. It draws the caller's settings object itself, so a
// change of that object shows at the next redraw; it never changes it.
#include <QImage>
#include <QWidget>

class WLMLiveSettings;

class WLMLivePreviewControl : public QWidget {
  Q_OBJECT

 public:
  explicit WLMLivePreviewControl(QWidget* parent = nullptr);

  // Kept, not copied; null draws nothing. The caller asks for the redraw.
  void SetWLMLiveSettings(const WLMLiveSettings* settings);
  const WLMLiveSettings* Settings() const { return mWLMLiveSettings; }

  // The pictures chosen for the settings, with their places; a null picture for a clue-list
  // position that is none of "left", "right" and "bottom", with the places left unchanged.
  const QImage* GetMenuImage() const;
  const QImage* GetPuzzleGridImage(int& left, int& top) const;
  const QImage* GetClueListImage(int& left, int& top) const;

  // The eleven pictures, read once per process and shared by every preview.
  const QImage& picMenuHintCheck() const;
  const QImage& picCluesBottom2Lists() const;
  const QImage& picCluesSide1List() const;
  const QImage& picCluesSide2Lists() const;
  const QImage& picMenuHint() const;
  const QImage& picMenu() const;
  const QImage& picPuzzleSide() const;
  const QImage& picPuzzleWide() const;
  const QImage& picCluesBottom1List() const;
  const QImage& picMenuCheck() const;
  const QImage& picTitle() const;

 signals:
  // The pictures exist.
  void Open();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void Event_Open();
  void PaintBackground(QPainter& g);
  void PaintMenuBar(QPainter& g);
  void PaintTitle(QPainter& g);
  void PaintPuzzleGrid(QPainter& g);
  void PaintClues(QPainter& g);

  const WLMLiveSettings* mWLMLiveSettings = nullptr;
  bool mOpened = false;
};
