// The ipuz writer's clue objects: the word lengths of answers typed as several words.
#include "InterchangeFixture.h"

#include "interchange/InterchangeFormats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class IpuzWriterTest : public InterchangeFixture {};

// The clue objects of both directions by their clue text.
QHash<QString, QJsonObject> ClueObjects(const QByteArray& bytes) {
  const QJsonObject clues = QJsonDocument::fromJson(bytes).object().value("clues").toObject();
  QHash<QString, QJsonObject> objects;
  for (const QString& direction : {QStringLiteral("Across"), QStringLiteral("Down")}) {
    for (const QJsonValue& value : clues.value(direction).toArray()) {
      const QJsonObject clue = value.toObject();
      objects.insert(clue.value("clue").toString(), clue);
    }
  }
  return objects;
}

TEST_F(IpuzWriterTest, TheEnumerationIsWrittenOnlyWhenAskedForAndOnlyForSeveralWords) {
  MakeFreeformCrossword();
  // As typed: the grid holds TIGER and DINGO whatever blanks or hyphens the user put in.
  for (const auto& entry : State().mMasterClues) {
    if (entry->answer == "TIGER") entry->answer = "TI GER";
    if (entry->answer == "DINGO") entry->answer = "DIN-GO";
  }
  for (const bool lengths : {false, true}) {
    SCOPED_TRACE(lengths);
    Settings().mShowWordLengths = lengths;
    const InterchangeFile file = Interchange::WriteIpuz(Converted());
    ASSERT_TRUE(file.refusal.isEmpty());
    QHash<QString, QString> enumerations;
    const QHash<QString, QJsonObject> objects = ClueObjects(file.bytes);
    ASSERT_EQ(objects.size(), 3);
    for (auto it = objects.cbegin(); it != objects.cend(); ++it) {
      if (it.value().contains("enumeration"))
        enumerations.insert(it.key(), it.value().value("enumeration").toString());
    }
    const QHash<QString, QString> expected =
        lengths ? QHash<QString, QString>{{"Big striped cat", "2,3"}, {"Wild dog of Australia", "3-2"}} : QHash<QString, QString>{};
    EXPECT_EQ(enumerations, expected);
  }
}

}  // namespace
