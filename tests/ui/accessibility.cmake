# The windows for screen readers: the real program's accessible tree over
# AT-SPI (a bus of the test's own, read by accessibletree.py), and the
# keyboard alone on the buttons.
wavoria_add_test(tst_accessibletree SOURCES tst_accessibletree.cpp LIBS Qt5::DBus
    LABELS ui TIMEOUT 180)
add_dependencies(tst_accessibletree wavoria)
wavoria_add_test(tst_accessibilitykeys SOURCES tst_accessibilitykeys.cpp LIBS wavoria_gui
    LABELS ui)
