# The player on a Wayland session: a headless compositor of the test's own
# (run-with-weston.sh, weston) in front of the usual private desktop.
set(with_weston ${CMAKE_CURRENT_SOURCE_DIR}/run-with-weston.sh)

# The real window as a Wayland client: playing, its dialogs, the tray and MPRIS.
wavoria_add_test(tst_wayland SOURCES tst_wayland.cpp LIBS wavoria_playbackfixture
                 LABELS ui WRAPPER ${with_weston} TIMEOUT 180 COST 30)
add_dependencies(tst_wayland wavoria-fakedesktop)
# The same drag of a window's background on X11, where the window moves itself.
wavoria_register_test(tst_wayland_x11drag COMMAND $<TARGET_FILE:tst_wayland> backgroundDrag
                      LABELS ui TIMEOUT 60)

# Which platform the real program chooses beside a compositor, and its fallback.
wavoria_register_test(tst_platformsetup_wayland
                      COMMAND ${with_weston} $<TARGET_FILE:tst_platformsetup> platformChoice
                      LABELS app TIMEOUT 180 COST 20)
