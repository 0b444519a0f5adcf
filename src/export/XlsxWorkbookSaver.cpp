#include "export/XlsxWorkbookSaver.h"

#include <QFileInfo>

#include <xlsxwriter.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "export/MemoryWorkbook.h"
#include "files/PlatformFiles.h"
#include "files/SaveWholeFile.h"

namespace tandrel {

namespace {

constexpr double kPointsPerInch = 72.0;
// A fixed creation date keeps the bytes of a workbook a function of its content.
constexpr std::time_t kCreationTime = 946684800;  // 2000-01-01 00:00:00 UTC

// Carries a library failure from deep inside the save to its one catch, with the system's
// error when a file could not be made, written or read.
class XlsxFailure : public std::runtime_error {
 public:
  XlsxFailure(lxw_error error, std::error_code systemError)
      : std::runtime_error(lxw_strerror(error)), m_systemError(systemError) {}
  std::error_code SystemError() const { return m_systemError; }

 private:
  std::error_code m_systemError;
};

bool IsFileError(lxw_error error) {
  switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return true;
    default:
      return false;
  }
}

// Called right after the library call, while errno still holds what its file calls left.
void Check(lxw_error error) {
  if (error == LXW_NO_ERROR) return;
  std::error_code systemError;
  if (IsFileError(error) && errno != 0) systemError = platform::LastSystemError();
  throw XlsxFailure(error, systemError);
}

// Frees a workbook that was never closed; a closed one is freed by workbook_close.
struct WorkbookFree {
  void operator()(lxw_workbook* workbook) const { lxw_workbook_free(workbook); }
};
using WorkbookHandle = std::unique_ptr<lxw_workbook, WorkbookFree>;

uint8_t ToLibraryAlignment(Alignment alignment) {
  switch (alignment) {
    case Alignment::Left:
      return LXW_ALIGN_LEFT;
    case Alignment::Center:
      return LXW_ALIGN_CENTER;
    case Alignment::Right:
      return LXW_ALIGN_RIGHT;
  }
  return LXW_ALIGN_NONE;
}

// "&" starts a field code in headers and footers: the codes a sheet may use stay, any other
// "&" is doubled to print as itself.
std::string EscapeHeaderText(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    escaped += text[i];
    if (text[i] != '&') continue;
    const std::string_view code = std::string_view(text).substr(i, 2);
    const bool kept = code == kPageNumberCode || code == kPageCountCode || code == kUnderlineCode ||
                      code == kBoldCode;
    if (!kept) escaped += '&';
  }
  return escaped;
}

// Formats belong to the workbook, which frees them when it is closed or freed; this only
// makes sure each distinct style is added once.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* workbook) : m_workbook(workbook) {}

  lxw_format* For(const CellStyle& style) {
    for (const auto& [known, format] : m_formats) {
      if (known == style) return format;
    }
    lxw_format* format = workbook_add_format(m_workbook);
    if (!format) Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_font_size(format, style.font.size);
    if (style.font.bold) format_set_bold(format);
    if (style.font.italic) format_set_italic(format);
    if (style.alignment) format_set_align(format, ToLibraryAlignment(*style.alignment));
    if (style.textFormat) format_set_num_format(format, "@");
    if (style.box) format_set_border(format, LXW_BORDER_THIN);
    if (style.topBorder) format_set_top(format, LXW_BORDER_THIN);
    if (style.leftBorder) format_set_left(format, LXW_BORDER_THIN);
    m_formats.emplace_back(style, format);
    return format;
  }

 private:
  lxw_workbook* m_workbook;
  std::vector<std::pair<CellStyle, lxw_format*>> m_formats;
};

void WritePageSetup(const MemorySheet& sheet, lxw_worksheet* worksheet) {
  const PageSetup& setup = sheet.GetPageSetup();
  worksheet_set_margins(worksheet, setup.leftMargin / kPointsPerInch,
                        setup.rightMargin / kPointsPerInch, setup.topMargin / kPointsPerInch,
                        setup.bottomMargin / kPointsPerInch);
  if (!sheet.LeftHeader().empty()) {
    Check(worksheet_set_header(worksheet, ("&L" + EscapeHeaderText(sheet.LeftHeader())).c_str()));
  }
  // The library's header and footer options accept only a positive margin; both may sit right
  // at the paper's edge, so the margins are set on the worksheet record itself.
  worksheet->margin_header = setup.headerMargin / kPointsPerInch;
  worksheet->margin_footer = setup.footerMargin / kPointsPerInch;
  std::string footer;
  if (!sheet.CenterFooter().empty()) footer += "&C" + EscapeHeaderText(sheet.CenterFooter());
  if (!sheet.RightFooter().empty()) footer += "&R" + EscapeHeaderText(sheet.RightFooter());
  if (!footer.empty()) Check(worksheet_set_footer(worksheet, footer.c_str()));
  if (setup.centerHorizontally) worksheet_center_horizontally(worksheet);
  if (setup.fitToPageWidth) worksheet_fit_to_pages(worksheet, 1, 0);
}

void WriteColumns(const MemorySheet& sheet, lxw_worksheet* worksheet, FormatCache& formats) {
  for (const auto& [column, format] : sheet.Columns()) {
    CellStyle style;
    if (format.font) style.font = *format.font;
    style.alignment = format.alignment;
    const double width = sheet.ColumnWidth(column);
    lxw_row_col_options hidden{};
    hidden.hidden = 1;
    const auto index = static_cast<lxw_col_t>(column - 1);
    Check(worksheet_set_column_opt(worksheet, index, index, width, formats.For(style),
                                   width == 0.0 ? &hidden : nullptr));
  }
}

// Every cell gets its complete style (column font and alignment with its own settings on
// top), so that no reader has to merge column and cell formats.
void WriteRows(const MemorySheet& sheet, lxw_worksheet* worksheet, FormatCache& formats) {
  for (int row = 1; row <= sheet.RowCount(); ++row) {
    const MemoryRow& record = sheet.Rows()[static_cast<std::size_t>(row - 1)];
    const auto rowIndex = static_cast<lxw_row_t>(row - 1);
    if (record.height) Check(worksheet_set_row(worksheet, rowIndex, *record.height, nullptr));
    for (const auto& [column, cell] : record.cells) {
      if (sheet.StartsMerge(row, column)) continue;  // written with its range
      const auto columnIndex = static_cast<lxw_col_t>(column - 1);
      lxw_format* format = formats.For(sheet.StyleAt(row, column));
      if (cell.text.empty()) {
        Check(worksheet_write_blank(worksheet, rowIndex, columnIndex, format));
      } else {
        Check(worksheet_write_string(worksheet, rowIndex, columnIndex, cell.text.c_str(), format));
      }
    }
  }
}

// The range takes the text and complete style of its first cell; the library fills the other
// cells with that style, so borders and fonts run across the whole range.
void WriteMerges(const MemorySheet& sheet, lxw_worksheet* worksheet, FormatCache& formats) {
  for (const MergedCells& merge : sheet.Merges()) {
    const auto row = static_cast<lxw_row_t>(merge.row - 1);
    Check(worksheet_merge_range(worksheet, row, static_cast<lxw_col_t>(merge.firstColumn - 1), row,
                                static_cast<lxw_col_t>(merge.lastColumn - 1),
                                sheet.CellText(merge.row, merge.firstColumn).c_str(),
                                formats.For(sheet.StyleAt(merge.row, merge.firstColumn))));
  }
}

void WritePageBreaks(const MemorySheet& sheet, lxw_worksheet* worksheet) {
  // The library counts a break by the zero-based index of the row below it; the list ends
  // with 0, which is also why no break can stand above the first row.
  std::vector<lxw_row_t> breaks;
  for (const int row : sheet.PageBreaks()) {
    if (row > 1) breaks.push_back(static_cast<lxw_row_t>(row - 1));
  }
  if (breaks.empty()) return;
  breaks.push_back(0);
  Check(worksheet_set_h_pagebreaks(worksheet, breaks.data()));
}

void WriteSheet(lxw_workbook* workbook, const MemorySheet& sheet, FormatCache& formats) {
  const std::string& name = sheet.Name();
  lxw_worksheet* worksheet =
      workbook_add_worksheet(workbook, name.empty() ? nullptr : name.c_str());
  if (!worksheet) {
    Check(workbook_validate_sheet_name(workbook, name.c_str()));
    Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
  }
  WritePageSetup(sheet, worksheet);
  WriteColumns(sheet, worksheet, formats);
  WriteRows(sheet, worksheet, formats);
  WriteMerges(sheet, worksheet, formats);
  WritePageBreaks(sheet, worksheet);
}

// Builds the whole workbook at `file` (UTF-8 path), keeping the library's scratch files in
// `scratchFolder`; throws XlsxFailure.
void WriteWorkbook(const MemoryWorkbook& book, const QByteArray& file,
                   const QByteArray& scratchFolder) {
  lxw_workbook_options options{};
  options.tmpdir = const_cast<char*>(scratchFolder.constData());  // only read by the library
  errno = 0;
  WorkbookHandle workbook(workbook_new_opt(file.constData(), &options));
  if (!workbook) Check(LXW_ERROR_MEMORY_MALLOC_FAILED);

  lxw_doc_properties properties{};
  properties.created = kCreationTime;
  Check(workbook_set_properties(workbook.get(), &properties));
  for (const auto& [name, value] : book.Properties()) {
    Check(workbook_set_custom_property_string(workbook.get(), name.c_str(), value.c_str()));
  }

  // The sheets share their formats, as a workbook does.
  FormatCache formats(workbook.get());
  for (int index = 0; index < book.SheetCount(); ++index) {
    WriteSheet(workbook.get(), book.SheetAt(index), formats);
  }

  // workbook_close frees the workbook whatever it returns.
  errno = 0;
  Check(workbook_close(workbook.release()));
}

// Writes the whole workbook at `file`; the library's own scratch files go beside it, on the
// same disk.
std::optional<std::string> WriteWorkbookFile(const MemoryWorkbook& workbook, const QString& file) {
  // The library prints its failures on the terminal; the user gets them as the reason instead.
  const platform::QuietStandardError quiet;
  try {
    // The library takes UTF-8 file names on every platform.
    WriteWorkbook(workbook, file.toUtf8(), QFileInfo(file).absolutePath().toUtf8());
  } catch (const XlsxFailure& failure) {
    if (failure.SystemError()) return SaveFailureReason(failure.SystemError(), file);
    return std::string("写入工作簿时出错：") + failure.what();
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SaveWorkbookAsXlsx(const MemoryWorkbook& workbook, const QString& path) {
  return SaveWholeFile(path, FileFiller([&workbook](const QString& file) {
                         return WriteWorkbookFile(workbook, file);
                       }));
}

}  // namespace tandrel
