#!/usr/bin/env python3
"""Reads a Word document with python-docx and prints, as JSON, what a printed worksheet
depends on: for every section its page size and margins in twentieths of a point, how it
starts, its header lines and its footer with the fields in it; the body split at the section
breaks, each part with its tables (every row's cell texts, a spanned cell once), the texts of
its paragraphs outside tables, the bold texts in its tables and its page breaks; the tables
held in a table's cell (the grids of written calculations), every cell its text or "[]" for an
empty cell boxed on all four edges; and the fonts the document's runs default to.
A formula's fraction reads as the text file writes it, "3/4", a whole number before it as a
mixed number's whole part, "1又1/2"; each part of the body also lists its tables' fractions,
[whole, numerator, denominator], as the formulas hold them.

Usage: read_docx.py DOCUMENT
"""
import json
import sys

import docx
from docx.oxml.ns import qn


MATH = "{http://schemas.openxmlformats.org/officeDocument/2006/math}"


def math_text(element):
    return "".join(t.text or "" for t in element.iter(MATH + "t"))


def fractions_in(formula):
    whole = "".join(math_text(r) for r in formula.findall(MATH + "r"))
    return [[whole, math_text(f.find(MATH + "num")), math_text(f.find(MATH + "den"))]
            for f in formula.findall(MATH + "f")]


def formula_text(formula):
    return "".join(whole + ("又" if whole else "") + numerator + "/" + denominator
                   for whole, numerator, denominator in fractions_in(formula))


def text_of(element):
    return "".join(formula_text(node) if node.tag == MATH + "oMath" else node.text or ""
                   for node in element.iter(qn("w:t"), MATH + "oMath"))


def fractions_of(element):
    return [f for formula in element.iter(MATH + "oMath") for f in fractions_in(formula)]


def fields_of(element):
    return [f.get(qn("w:instr")).strip() for f in element.iter(qn("w:fldSimple"))]


def read_table(table):
    return [[text_of(tc) for tc in tr.findall(qn("w:tc"))] for tr in table.findall(qn("w:tr"))]


def boxed(tc):
    borders = tc.find(qn("w:tcPr")).find(qn("w:tcBorders"))
    if borders is None:
        return False
    edges = [borders.find(qn("w:" + edge)) for edge in ("top", "left", "bottom", "right")]
    return all(e is not None and e.get(qn("w:val")) == "single" for e in edges)


def read_grid(table):
    return [[text_of(tc) or ("[]" if boxed(tc) else "") for tc in tr.findall(qn("w:tc"))]
            for tr in table.findall(qn("w:tr"))]


def nested_tables(table):
    return [read_grid(inner) for tc in table.iter(qn("w:tc")) for inner in tc.findall(qn("w:tbl"))]


def bold_math(formula):
    return any(style.get(MATH + "val") == "b" for style in formula.iter(MATH + "sty"))


def bold_texts(table):
    texts = []
    for run in table.iter(qn("w:r"), MATH + "oMath"):
        if run.tag == MATH + "oMath":
            if bold_math(run):
                texts.append(formula_text(run))
            continue
        properties = run.find(qn("w:rPr"))
        if properties is not None and properties.find(qn("w:b")) is not None:
            texts.append(text_of(run))
    return texts


def read_body(document):
    parts = [{"tables": [], "grids": [], "fractions": [], "paragraphs": [], "bold": [],
              "pageBreaks": 0}]
    for child in document.element.body.iterchildren():
        part = parts[-1]
        if child.tag == qn("w:tbl"):
            part["tables"].append(read_table(child))
            part["grids"].extend(nested_tables(child))
            part["bold"].extend(bold_texts(child))
            part["fractions"].extend(fractions_of(child))
            part["pageBreaks"] += sum(
                1 for br in child.iter(qn("w:br")) if br.get(qn("w:type")) == "page")
        elif child.tag == qn("w:p"):
            text = text_of(child)
            if text:
                part["paragraphs"].append(text)
            part["pageBreaks"] += sum(
                1 for br in child.iter(qn("w:br")) if br.get(qn("w:type")) == "page")
            properties = child.find(qn("w:pPr"))
            if properties is not None and properties.find(qn("w:sectPr")) is not None:
                parts.append({"tables": [], "grids": [], "fractions": [], "paragraphs": [],
                              "bold": [], "pageBreaks": 0})
    return parts


def read_section(section):
    return {
        "pageWidth": section.page_width.twips,
        "pageHeight": section.page_height.twips,
        "orientation": str(section.orientation),
        "margins": {
            "top": section.top_margin.twips,
            "bottom": section.bottom_margin.twips,
            "left": section.left_margin.twips,
            "right": section.right_margin.twips,
        },
        "startType": str(section.start_type),
        "header": [p.text for p in section.header.paragraphs],
        "footer": [p.text for p in section.footer.paragraphs],
        "footerFields": fields_of(section.footer._element),
    }


def default_fonts(document):
    fonts = document.styles.element.find(qn("w:docDefaults")).iter(qn("w:rFonts"))
    found = next(fonts)
    return {"ascii": found.get(qn("w:ascii")), "eastAsia": found.get(qn("w:eastAsia"))}


def main():
    document = docx.Document(sys.argv[1])
    json.dump({
        "sections": [read_section(s) for s in document.sections],
        "body": read_body(document),
        "fonts": default_fonts(document),
    }, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
