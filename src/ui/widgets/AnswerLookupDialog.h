#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tandrel {

class AnswerLookup;

// 查答案: a 卷号 typed or pasted, or one of the sheets made lately chosen from the list, gives
// the answer key of that copy, which can be printed or saved as a PDF.
class AnswerLookupDialog final : public QDialog {
  Q_OBJECT

 public:
  AnswerLookupDialog(AnswerLookup& lookup, QWidget* parent = nullptr);

  // The list of recent sheets read again; on every opening.
  void Refresh();
  // Shows the key of the number in the box, or why there is none.
  void LookUp();
  // Shows the key of a copy in the worksheet file at `path` (the one whose number is in the box
  // when the file holds several), or why there is none.
  void LookUpInFile(const QString& path);
  // Writes the key shown as a PDF at `path`; the reason in Chinese when it could not be.
  std::optional<QString> SaveKeyAsPdf(const QString& path) const;

 private:
  void OnRecentChosen();
  void OnOpenFile();
  void OnPrint();
  void OnSavePdf();
  void ShowKey(const QString& key, const QString& error);

  AnswerLookup& m_lookup;
  QLineEdit* m_number = nullptr;
  QPlainTextEdit* m_key = nullptr;
  QLabel* m_message = nullptr;
  QTableWidget* m_recent = nullptr;
  QPushButton* m_print = nullptr;
  QPushButton* m_save = nullptr;
  QString m_keyNumber;  // the number whose key is shown
};

}  // namespace tandrel
