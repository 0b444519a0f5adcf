#!/usr/bin/env python3
"""Reads a workbook with openpyxl and prints, as JSON, everything a printed worksheet
depends on: sheet names and creation date, then for every sheet in order its header,
footer, margins, fit to pages, column widths, row heights, page breaks and every cell with its text and
format.

Usage: read_workbook.py WORKBOOK
"""
import json
import sys

import openpyxl

# The file stores a column's width in pixels divided by the standard font's digit width of
# 7 pixels. A column of one character or more has 5 pixels of padding added; a narrower one
# counts 12 pixels to the character.
DIGIT_PIXELS = 7
PADDING_PIXELS = 5
NARROW_PIXELS_PER_CHARACTER = DIGIT_PIXELS + PADDING_PIXELS


def characters(file_width):
    """Column width in characters, as a spreadsheet's column dialog shows it."""
    if file_width is None:
        return None
    pixels = round(file_width * DIGIT_PIXELS)
    if pixels >= NARROW_PIXELS_PER_CHARACTER:
        return (pixels - PADDING_PIXELS) / DIGIT_PIXELS
    return pixels / NARROW_PIXELS_PER_CHARACTER


def fit_count(pages):
    """Pages wide or tall to fit to; the file leaves out the default of 1."""
    return 1 if pages is None else int(pages)


def header_part(item):
    return item.text if item is not None and item.text is not None else ""


def dump_sheet(sheet):
    columns = {}
    for dimension in sheet.column_dimensions.values():
        if dimension.min is None:
            continue
        for column in range(dimension.min, dimension.max + 1):
            columns[str(column)] = {
                "width": characters(dimension.width) if dimension.customWidth else None,
                "hidden": bool(dimension.hidden),
            }

    rows = {str(index): dimension.ht for index, dimension in sheet.row_dimensions.items()
            if dimension.ht is not None}

    cells = []
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style:
                continue
            cells.append({
                "row": cell.row,
                "column": cell.column,
                "text": "" if cell.value is None else str(cell.value),
                "type": cell.data_type,
                "numberFormat": cell.number_format,
                "bold": bool(cell.font.b),
                "italic": bool(cell.font.i),
                "size": cell.font.sz,
                "alignment": cell.alignment.horizontal,
                "topBorder": cell.border.top.style,
                "leftBorder": cell.border.left.style,
                "bottomBorder": cell.border.bottom.style,
                "rightBorder": cell.border.right.style,
            })

    margins = sheet.page_margins
    return {
        "leftHeader": header_part(sheet.oddHeader.left),
        "centerFooter": header_part(sheet.oddFooter.center),
        "rightFooter": header_part(sheet.oddFooter.right),
        "marginsInches": {
            "left": margins.left, "right": margins.right, "top": margins.top,
            "bottom": margins.bottom, "header": margins.header,
            "footer": margins.footer,
        },
        "centerHorizontally": bool(sheet.print_options.horizontalCentered),
        # Fit to pages: how many pages wide and tall (0: as many as it takes), or None.
        "fitToPages": ([fit_count(sheet.page_setup.fitToWidth),
                        fit_count(sheet.page_setup.fitToHeight)]
                       if sheet.sheet_properties.pageSetUpPr is not None
                       and sheet.sheet_properties.pageSetUpPr.fitToPage else None),
        "columns": columns,
        # Rows of the default height carry no height of their own in the file.
        "defaultRowHeight": sheet.sheet_format.defaultRowHeight,
        "rowHeights": rows,
        # A break is stored with the row above it; report the row that starts the page.
        "pageBreaks": [brk.id + 1 for brk in sheet.row_breaks.brk],
        # Merged ranges as [first row, first column, last row, last column], top to bottom.
        "merged": sorted([merged.min_row, merged.min_col, merged.max_row, merged.max_col]
                         for merged in sheet.merged_cells.ranges),
        "cells": cells,
    }


def dump(path):
    book = openpyxl.load_workbook(path)
    return {
        "sheets": book.sheetnames,
        "created": book.properties.created.isoformat() if book.properties.created else None,
        "worksheets": [dump_sheet(sheet) for sheet in book.worksheets],
    }


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    json.dump(dump(sys.argv[1]), sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
