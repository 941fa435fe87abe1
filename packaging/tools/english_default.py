#!/usr/bin/env python3
"""Makes English the default language of a desktop entry or an AppStream
file that msgfmt has merged with English translations: their templates are
Russian, so msgfmt leaves the Russian as each text's default and adds the
English as its "en" form, but a desktop or a software centre shows the
default to every user whose language the file lacks, and that is English.
Each text with an English form becomes English by default, with the Russian
as its "ru" form; a text whose English is the same (a name) stays as it is.
Usage: english_default.py MERGED OUTPUT (a *.desktop or an XML file)"""
import re
import sys


def desktop(text):
    """Key[en]=English beside Key=Russian becomes Key=English, Key[ru]=Russian."""
    lines = text.splitlines(keepends=True)
    english = {}
    for line in lines:
        found = re.match(r"([A-Za-z0-9-]+)\[en\]=(.*)$", line.rstrip("\n"))
        if found:
            english[found.group(1)] = found.group(2)
    out = []
    for line in lines:
        if re.match(r"[A-Za-z0-9-]+\[en\]=", line):
            continue
        found = re.match(r"([A-Za-z0-9-]+)=(.*)$", line.rstrip("\n"))
        if found and found.group(1) in english and english[found.group(1)] != found.group(2):
            key, russian = found.groups()
            out.append(f"{key}={english[key]}\n{key}[ru]={russian}\n")
        else:
            out.append(line)
    return "".join(out)


def words(markup):
    return " ".join(markup.split())


def metainfo(text):
    """<tag>Russian</tag> followed by msgfmt's <tag xml:lang="en">English</tag>
    becomes <tag>English</tag> <tag xml:lang="ru">Russian</tag>."""
    twin = re.compile(r'[ \t]*<(?P<tag>[\w-]+) xml:lang="en">(?P<english>.*?)</(?P=tag)>\n')
    # From the end, so that what is changed does not move what is still to do.
    for found in reversed(list(twin.finditer(text))):
        tag = found.group("tag")
        # msgfmt puts the English right after its original, and none of these
        # elements holds one of its own kind.
        openings = list(re.finditer(r"[ \t]*<%s(?=[ >])" % tag, text[: found.start()]))
        if not openings:
            sys.exit(f"english_default.py: no original of <{tag} xml:lang=\"en\">")
        start = openings[-1].start()
        original = text[start : found.start()]
        russian = re.search(r">(.*)</%s>" % tag, original, re.S).group(1)
        if words(russian) == words(found.group("english")):
            replacement = original
        else:
            default = found.group(0).replace(' xml:lang="en"', "", 1)
            replacement = default + original.replace("<" + tag, f'<{tag} xml:lang="ru"', 1)
        text = text[:start] + replacement + text[found.end() :]
    return text


def main():
    source, target = sys.argv[1:3]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    text = desktop(text) if source.endswith(".desktop") else metainfo(text)
    with open(target, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
