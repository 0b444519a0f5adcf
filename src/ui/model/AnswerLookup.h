#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace tandrel {

// What the 查答案 dialog asks of the program: the answer key of a numbered copy made on this
// machine, and the copies made most recently. The program keeps the journal and rebuilds the
// copies; the dialog only shows them.
class AnswerLookup {
 public:
  virtual ~AnswerLookup() = default;

  struct Key {
    QString text;   // the answer key, one line per row; empty when there is none
    QString error;  // in Chinese, when there is no key
  };
  // The key of the copy numbered `sheetNumber`, typed in any of its readings.
  virtual Key AnswerKey(const QString& sheetNumber) = 0;
  // The key of a copy in the worksheet file at `path`, which carries the plan of its copies: the
  // one numbered `sheetNumber`, or its only copy when that is empty.
  virtual Key AnswerKeyInFile(const QString& path, const QString& sheetNumber) = 0;

  struct RecentSheet {
    QString sheetNumber;
    QDateTime made;
    QString holds;  // what the copy practises
  };
  struct Recent {
    std::vector<RecentSheet> sheets;  // newest first
    QString problem;                  // in Chinese, when the journal could not be read
  };
  // Up to `most` of the copies made last.
  virtual Recent RecentSheets(int most) = 0;
};

}  // namespace tandrel
