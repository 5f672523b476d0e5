# Install layout (debian/ builds the Debian package from it).
#
# The program in bin/, its modules in lib/tabulox/, the data it reads (the tune, its sound font,
# its rendering and the cheer: the same on every architecture) in share/tabulox/; the program
# finds both folders relative to its own (the top CMakeLists.txt). The desktop entry, the icons,
# the metainfo and the manual page go where desktops and man look for them.
set(TABULOX_APP_ID "org.example.Tabulox")

if(TARGET tabulox)
  install(TARGETS tabulox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(TARGETS tabulox_audio tabulox_synth tabulox_print LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/tabulox)
  # The tune's own sound font and the tune rendered with it, made by the build from TimGM6mb, are
  # under that font's GPL-2 (resources/copyright says so, and goes with the package).
  get_property(data_files GLOBAL PROPERTY TABULOX_DATA_FILES)
  install(FILES ${data_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/tabulox)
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
install(FILES resources/tabulox.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
