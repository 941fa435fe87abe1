# What an installed Квалон carries besides its two programs (manual pages,
# bash completion, AppStream data, the icon in every size, copyright and
# changelog), and the Debian package that `cpack -G DEB` makes of an
# install. scripts/package.sh builds the package; it configures with the
# prefix /usr, which the package also installs to.
include(GNUInstallDirs)

set(KVALON_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(KVALON_PACKAGING_OUT ${PROJECT_BINARY_DIR}/packaging)
set(KVALON_SCREENSHOT_URL "https://example.org/kvalon/kvalon.png" CACHE STRING
    "Public address of docs/kvalon.png, named by the AppStream data")
set(KVALON_APPSTREAM_ID org.example.kvalon)

# --- Manual pages: the units section is shared by both pages. They send
# bug reports to KVALON_BUGS_ADDRESS, from KVALON_MAINTAINER (CMakeLists.txt).
set(KVALON_MAN_DATE "December 2026")
set(KVALON_MAN_DOCDIR "${CMAKE_INSTALL_FULL_DOCDIR}")
file(READ ${KVALON_PACKAGING_DIR}/man/units.man KVALON_MAN_UNITS)
string(REGEX REPLACE "\n$" "" KVALON_MAN_UNITS "${KVALON_MAN_UNITS}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KVALON_PACKAGING_DIR}/man/units.man)

# Man pages and the changelog are installed compressed, as Debian's policy
# asks: gzip -9 without a name or time stamp, so the bytes are reproducible.
set(_kvalon_compressed)
foreach(page kvalon kvalon-cli)
  configure_file(${KVALON_PACKAGING_DIR}/man/${page}.1.in ${KVALON_PACKAGING_OUT}/${page}.1 @ONLY)
  list(APPEND _kvalon_compressed ${KVALON_PACKAGING_OUT}/${page}.1)
endforeach()
# Both pages come in Russian too, for a Russian locale.
foreach(page kvalon kvalon-cli)
  configure_file(${KVALON_PACKAGING_DIR}/man/ru/${page}.1.in ${KVALON_PACKAGING_OUT}/ru/${page}.1 @ONLY)
  list(APPEND _kvalon_compressed ${KVALON_PACKAGING_OUT}/ru/${page}.1)
endforeach()
configure_file(${KVALON_PACKAGING_DIR}/changelog.in ${KVALON_PACKAGING_OUT}/changelog @ONLY)
list(APPEND _kvalon_compressed ${KVALON_PACKAGING_OUT}/changelog)
set(_kvalon_gz)
foreach(plain ${_kvalon_compressed})
  add_custom_command(OUTPUT ${plain}.gz
    COMMAND gzip -9 -n -f -k ${plain}
    DEPENDS ${plain}
    COMMENT "Compressing ${plain}" VERBATIM)
  list(APPEND _kvalon_gz ${plain}.gz)
endforeach()
add_custom_target(kvalon_packaging_files ALL DEPENDS ${_kvalon_gz})

install(FILES ${KVALON_PACKAGING_OUT}/kvalon.1.gz ${KVALON_PACKAGING_OUT}/kvalon-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KVALON_PACKAGING_OUT}/ru/kvalon.1.gz ${KVALON_PACKAGING_OUT}/ru/kvalon-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
install(FILES ${KVALON_PACKAGING_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Machine-readable copyright: the licence is the one the program shows.
file(READ ${PROJECT_SOURCE_DIR}/resources/Str2.txt.in _kvalon_licence)
string(CONFIGURE "${_kvalon_licence}" _kvalon_licence @ONLY)
string(REGEX REPLACE "\n+$" "" _kvalon_licence "${_kvalon_licence}")
string(REPLACE "\n" "\n " _kvalon_licence " ${_kvalon_licence}")
string(REGEX REPLACE "\n \n" "\n .\n" KVALON_LICENCE_TEXT "${_kvalon_licence}")
string(REGEX REPLACE "\n \n" "\n .\n" KVALON_LICENCE_TEXT "${KVALON_LICENCE_TEXT}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/resources/Str2.txt.in)
configure_file(${KVALON_PACKAGING_DIR}/copyright.in ${KVALON_PACKAGING_OUT}/copyright @ONLY)
install(FILES ${KVALON_PACKAGING_OUT}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Bash completion, AppStream data, icons.
# Why lintian's word on the whole-linked kvalon-cli is expected (src/cli/CMakeLists.txt).
install(FILES ${KVALON_PACKAGING_DIR}/lintian/kvalon DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
install(FILES ${KVALON_PACKAGING_DIR}/completion/kvalon-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

execute_process(COMMAND file -b ${PROJECT_SOURCE_DIR}/docs/kvalon.png
                OUTPUT_VARIABLE _kvalon_screenshot ERROR_QUIET)
set(KVALON_SCREENSHOT_WIDTH 470)
set(KVALON_SCREENSHOT_HEIGHT 330)
if(_kvalon_screenshot MATCHES "([0-9]+) x ([0-9]+)")
  set(KVALON_SCREENSHOT_WIDTH ${CMAKE_MATCH_1})
  set(KVALON_SCREENSHOT_HEIGHT ${CMAKE_MATCH_2})
endif()

# --- The desktop entry and the AppStream data, in English and Russian: their
# templates in packaging/ are Russian, msgfmt merges the English of
# po/meta/en.po (AppStream by the ITS rules in gettext's search path), and
# english_default.py makes the English the texts' default, the Russian their
# "ru" form. Only a build for this system installs them.
set(KVALON_META_PO ${PROJECT_SOURCE_DIR}/po/meta/en.po)
set(KVALON_DESKTOP_FILE ${KVALON_PACKAGING_OUT}/kvalon.desktop)
set(KVALON_METAINFO_FILE ${KVALON_PACKAGING_OUT}/${KVALON_APPSTREAM_ID}.metainfo.xml)
if(NOT WIN32 AND NOT EMSCRIPTEN)
  find_program(KVALON_MSGFMT msgfmt)
  if(NOT KVALON_MSGFMT)
    message(FATAL_ERROR "msgfmt (Debian's package gettext) makes the desktop entry and the "
                        "AppStream data: bash scripts/install-deps.sh")
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(_kvalon_english_default ${KVALON_PACKAGING_DIR}/tools/english_default.py)
  set(_kvalon_merged ${KVALON_PACKAGING_OUT}/merged)
  add_custom_command(OUTPUT ${KVALON_DESKTOP_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_kvalon_merged}
    COMMAND ${KVALON_MSGFMT} --desktop -l en --template ${KVALON_PACKAGING_DIR}/kvalon.desktop.in
            -o ${_kvalon_merged}/kvalon.desktop ${KVALON_META_PO}
    COMMAND Python3::Interpreter ${_kvalon_english_default} ${_kvalon_merged}/kvalon.desktop
            ${KVALON_DESKTOP_FILE}
    DEPENDS ${KVALON_PACKAGING_DIR}/kvalon.desktop.in ${KVALON_META_PO} ${_kvalon_english_default}
    COMMENT "Making the desktop entry in English and Russian" VERBATIM)
  # msgfmt finds the ITS rules by the template's name, *.metainfo.xml.
  configure_file(${KVALON_PACKAGING_DIR}/${KVALON_APPSTREAM_ID}.metainfo.xml.in
                 ${KVALON_PACKAGING_OUT}/template/${KVALON_APPSTREAM_ID}.metainfo.xml @ONLY)
  add_custom_command(OUTPUT ${KVALON_METAINFO_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_kvalon_merged}
    COMMAND ${KVALON_MSGFMT} --xml -l en
            --template ${KVALON_PACKAGING_OUT}/template/${KVALON_APPSTREAM_ID}.metainfo.xml
            -o ${_kvalon_merged}/${KVALON_APPSTREAM_ID}.metainfo.xml ${KVALON_META_PO}
    COMMAND Python3::Interpreter ${_kvalon_english_default}
            ${_kvalon_merged}/${KVALON_APPSTREAM_ID}.metainfo.xml ${KVALON_METAINFO_FILE}
    DEPENDS ${KVALON_PACKAGING_OUT}/template/${KVALON_APPSTREAM_ID}.metainfo.xml
            ${KVALON_META_PO} ${_kvalon_english_default}
    COMMENT "Making the AppStream data in English and Russian" VERBATIM)
  add_custom_target(kvalon_meta_files ALL DEPENDS ${KVALON_DESKTOP_FILE} ${KVALON_METAINFO_FILE})
  install(FILES ${KVALON_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  if(TARGET kvalon)
    install(FILES ${KVALON_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  endif()
endif()

# resources/draw_icon.py draws every size from one picture; the 32-pixel one
# is also the window icon embedded in the program.
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kvalon-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kvalon.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/kvalon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# --- The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvalon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Сталвер")
set(CPACK_PACKAGE_CONTACT "${KVALON_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KVALON_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "converter of pressure, temperature, area and power for engineers")
set(CPACK_PACKAGE_DESCRIPTION
    "Kvalon (Квалон) shows a quantity typed in one unit in every other unit
of its kind at once: pressure in twelve units (bar, pascals, millimetres
of mercury and of water, kgf/cm2, atmospheres), temperature in five scales
(Celsius, Fahrenheit, Kelvin, Rankine, Réaumur), area in six units and
power in twelve (calories, watts and joules per second, minute or hour).
The temperature and area tabs also hold a four-function calculator. The
last value and unit of every tab are kept in a settings file.

The window program is kvalon; kvalon-cli gives the same conversions,
computed by the same code, on the command line.")
# The binaries' library dependencies are read from them by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (a field's context menu) in Russian, as the window speaks.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The fonts the window's texts are drawn with (see the README).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, fonts-urw-base35")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# lintian finds no error and no warning. Its two remaining notes, at the
# level "info", are left as they are:
# - binary-has-unneeded-section .comment: strip keeps the compilers' version
#   notes, which the C library's start files bring in as well; harmless.
# - possible-documentation-but-no-doc-base-registration: doc/kvalon/index.html
#   is the maker's page the link button opens, not a manual; the manuals are
#   the two manual pages.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

if(BUILD_TESTING AND TARGET kvalon-cli)
  add_test(NAME package_completion
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/completion.sh
                   ${KVALON_PACKAGING_DIR}/completion/kvalon-cli $<TARGET_FILE:kvalon-cli>)
endif()
if(BUILD_TESTING)
  # Every translation complete (CI runs the same check as a step of its own),
  # and the check itself on small PO files of every kind.
  add_test(NAME translations COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-translations.sh)
  add_test(NAME translations_check
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/check-translations.sh
                   ${PROJECT_SOURCE_DIR}/scripts/check-translations.sh)
endif()
if(BUILD_TESTING AND TARGET kvalon_meta_files)
  add_test(NAME package_meta_languages
           COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/meta-languages.sh
                   ${KVALON_DESKTOP_FILE} ${KVALON_METAINFO_FILE})
endif()
