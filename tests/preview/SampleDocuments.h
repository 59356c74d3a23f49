#pragma once
// The sample documents of the preview tests, written by the application's own document writer
// so that they are what the thumbnailer meets on disk: a crossword, a word search, a crossword
// with a mask and a solid backdrop, and a right-to-left word search. The files in data/ are these
// documents; SampleDocumentsTest keeps them equal.
#include <QByteArray>
#include <QString>

#include <vector>

namespace SampleDocuments {

struct Sample {
  QString fileName;
  QByteArray text;
};

// Every sample as the writer writes it now.
std::vector<Sample> All();

}  // namespace SampleDocuments
