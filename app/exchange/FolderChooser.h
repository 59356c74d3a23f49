#pragma once
// Asking the user for a folder, behind a seam so that tests answer from a script.
#include "framework/Seam.h"

#include <QString>

#include <optional>

class QWidget;

class FolderChooserService {
 public:
  virtual ~FolderChooserService() = default;
  // The folder chosen in a modal dialog with the title and the prompt; none when cancelled.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& title,
                                              const QString& prompt) = 0;
};

template <>
FolderChooserService& Seam::RealService<FolderChooserService>();

// The real service: Qt's folder dialog with the prompt above its file list.
class QtFolderChooser : public FolderChooserService {
 public:
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& title,
                                      const QString& prompt) override;
};
