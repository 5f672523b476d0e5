#!/usr/bin/env python3
"""Prints the translation of one text in a .ts file: ts-text.py FILE CONTEXT SOURCE.

The smoke run finds a window by the title its language gives it, read from the same file the
program's translation is compiled from. Prints nothing for a text without a finished translation.
"""
import sys
import xml.etree.ElementTree as ET

path, context, source = sys.argv[1:4]
for entry in ET.parse(path).getroot().iter("context"):
    if entry.findtext("name") != context:
        continue
    for message in entry.iter("message"):
        translation = message.find("translation")
        if message.findtext("source") == source and translation is not None and translation.get("type") is None:
            print(translation.text or "")
