# Install layout and the Debian package.
#
# The executable and the files it looks for beside itself (the audio and printing modules, the
# tune, its sound font, its rendering and the cheer) share one application folder; bin/ holds a link to the executable, which
# finds its folder through its real path. The desktop entry, the icons and the metainfo go where desktops look for them.
set(TABULOX_APP_ID "org.example.Tabulox")
set(TABULOX_INSTALL_APPDIR "${CMAKE_INSTALL_LIBEXECDIR}/tabulox")

if(TARGET tabulox)
  install(TARGETS tabulox RUNTIME DESTINATION ${TABULOX_INSTALL_APPDIR})
  install(TARGETS tabulox_audio tabulox_synth tabulox_print LIBRARY DESTINATION ${TABULOX_INSTALL_APPDIR})
  # The tune's own sound font and the tune rendered with it, made by the build from TimGM6mb, are
  # under that font's GPL-2 (resources/copyright says so, and goes with the package).
  install(FILES resources/sounds/mult.mid ${TABULOX_TUNE_SOUND_FONT} ${TABULOX_RENDERED_TUNE} resources/sounds/yea.wav
          DESTINATION ${TABULOX_INSTALL_APPDIR})
  # bin/tabulox: a relative link, so the package works wherever the prefix lies.
  file(RELATIVE_PATH link_target /${CMAKE_INSTALL_BINDIR} /${TABULOX_INSTALL_APPDIR}/tabulox)
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/launcher)
  file(CREATE_LINK ${link_target} ${CMAKE_CURRENT_BINARY_DIR}/launcher/tabulox SYMBOLIC)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/launcher/tabulox DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES resources/desktop/${TABULOX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/desktop/${TABULOX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  set(icon ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon/calculator-${size}.png)
  if(EXISTS ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${TABULOX_APP_ID}.png)
  endif()
endforeach()
if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon/calculator.svg)
  install(FILES resources/icon/calculator.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${TABULOX_APP_ID}.svg)
endif()

# What the package holds under which licence, where Debian keeps it.
install(FILES resources/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulox)
set(CPACK_PACKAGE_VENDOR "The Tabulox team")
set(CPACK_PACKAGE_CONTACT "${TABULOX_CONTACT_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Timed multiplication drill")
set(CPACK_PACKAGE_DESCRIPTION "Drills multiplication facts against the clock: a flash card shows two factors, the typed\n product is graded at every problem interval, and a printable report lists every problem.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tabulox)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The design fonts' stand-ins, and the fonts for the scripts they lack (platform/forms/fonts.h): DejaVu
# Sans for Arabic and Hebrew script, WenQuanYi Micro Hei for Chinese and Korean, IPAGothic for
# Japanese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-liberation, fonts-roboto-slab, fonts-dejavu-core, fonts-wqy-microhei, fonts-ipafont-gothic, timgm6mb-soundfont")
# The program reaches into Qt's platform interface (platform/system/first_use.cpp), which holds only for
# the Qt release it was built with.
if(TABULOX_QPA_HEADERS)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Gui)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
    ", libqt6gui6 (>= ${Qt6Gui_VERSION}), libqt6gui6 (<< ${Qt6Gui_VERSION}.1~)")
endif()
# Qt's own translations put the standard buttons into the learner's language too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
