# The Debian package: `cpack -G DEB` in a configured and built folder packs
# what `cmake --install` installs, under /usr. The library packages it needs
# are found by dpkg-shlibdeps from the program's own links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quenlor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Quenlor developers <quenlor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translate Italian text with a vocabulary of your own")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenlor is a desktop workbench for translating Italian text into another\n"
    "language with a vocabulary that you build and maintain yourself, and for\n"
    "transcribing the translation into a pronunciation notation. It translates\n"
    "lines, texts and whole files, in the window or with `quenlor translate` on\n"
    "the command line.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Italian dictionary gives the stems of inflected forms; xdg-utils opens
# the guide and the editor through the desktop; Qt's own dialogs speak
# Italian with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "hunspell-it, xdg-utils, qt6-translations-l10n")
include(CPack)
