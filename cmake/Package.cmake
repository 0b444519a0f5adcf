# The Debian package (make package): the program and its desktop module, the menu entry, the
# icons, the software centre's description, and the package's copyright and changelog.
include(GNUInstallDirs)

set(TANDREL_APPSTREAM_ID org.example.tandrel)
set(TANDREL_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package)
configure_file(${PROJECT_SOURCE_DIR}/resources/${TANDREL_APPSTREAM_ID}.metainfo.xml.in
               ${TANDREL_PACKAGE_FILES}/${TANDREL_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${TANDREL_PACKAGE_FILES}/${TANDREL_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Debian keeps a package's copyright and changelog (compressed, without a time stamp) in its
# documentation folder.
execute_process(COMMAND date -u -R -d "${TANDREL_RELEASE_DATE} 12:00:00"
                OUTPUT_VARIABLE TANDREL_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${PROJECT_SOURCE_DIR}/resources/copyright.in ${TANDREL_PACKAGE_FILES}/copyright
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/changelog.in ${TANDREL_PACKAGE_FILES}/changelog
               @ONLY)
execute_process(COMMAND gzip -9 -n -f -k ${TANDREL_PACKAGE_FILES}/changelog)
install(FILES ${TANDREL_PACKAGE_FILES}/copyright ${TANDREL_PACKAGE_FILES}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tandrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tandrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Tandrel <${TANDREL_AUTHOR_MAIL_ADDRESS}>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${TANDREL_HOMEPAGE_ADDRESS})
# The libraries come from dpkg-shlibdeps; the PDF's Chinese font is found by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-noto-cjk)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic worksheets for primary-school children")
# CPack indents the lines and marks the empty one as a paragraph break.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[Tandrel makes printable arithmetic worksheets. A parent or teacher picks the
operations, number ranges, carry and borrow rules, digit counts, blanks and
layout; one click generates up to 1000 exercises, checks every one, and
exports a text file, a spreadsheet workbook or a print-ready PDF, optionally
with vertical calculations and an answer key. The interface is in Simplified
Chinese; the command tandrel generate makes the same worksheets without a window.

Tandrel 为小学生生成可以直接打印的四则运算练习题：选好运算、数的范围、
进位和退位、位数、填空方式和排版，一次生成最多 1000 道题，逐题验算，
再导出为文本文件、电子表格工作簿或 PDF，可以附上竖式和答案。]=])
include(CPack)
