#!/usr/bin/env python3
"""Writes the exclusion (stop word) lists that ship with the program, from Debian's liblingua-stopwords-perl.

The lists are not typed by hand: every word comes from the Perl module Lingua::StopWords of that package,
read through /usr/bin/perl. Each language is named as the language detector and the exclusion-list
dialogs name it ("English", "French", ...).

  make_stop_lists.py --exc DIR    <Language>.exc: one entry a line, UTF-8, lines ended by CR LF
  make_stop_lists.py --stop DIR   <Language>.stop: the same entries as UTF-8 after a byte-order mark
  make_stop_lists.py --zip FILE   the first-run resource archive: "Dictionaries/<Language>.exc" and
                                  "Dictionaries/<Language>.stop" for every language

Several options may be given at once. Files are written to a new name and renamed into place.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import zipfile

# Lingua::StopWords language code -> the program's language name.
LANGUAGES = {
    'da': 'Danish',
    'de': 'German',
    'en': 'English',
    'es': 'Spanish',
    'fi': 'Finnish',
    'fr': 'French',
    'hu': 'Hungarian',
    'id': 'Indonesian',
    'it': 'Italian',
    'nl': 'Dutch',
    'no': 'Norwegian',
    'pt': 'Portuguese',
    'ro': 'Romanian',
    'ru': 'Russian',
    'sv': 'Swedish',
}

PERL_DUMP = r'''
use strict; use warnings;
use Lingua::StopWords qw(getStopWords);
use JSON::PP;
my %out;
for my $code (@ARGV) {
    my $words = getStopWords($code, 'UTF-8') or die "no stop words for $code\n";
    $out{$code} = [ sort keys %$words ];
}
print JSON::PP->new->canonical->encode(\%out);
'''


def read_lists():
    try:
        raw = subprocess.run(['/usr/bin/perl', '-e', PERL_DUMP, *sorted(LANGUAGES)], check=True,
                             capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        detail = getattr(e, 'stderr', b'') or b''
        sys.exit('make_stop_lists: cannot read Lingua::StopWords (install liblingua-stopwords-perl): '
                 + str(e) + ' ' + detail.decode('utf-8', 'replace'))
    # The module hands out UTF-8 bytes; JSON::PP wrote them as Latin-1 code points.
    data = json.loads(raw.decode('utf-8'))
    lists = {}
    for code, words in data.items():
        fixed = []
        for w in words:
            try:
                w = w.encode('latin-1').decode('utf-8')
            except (UnicodeEncodeError, UnicodeDecodeError):
                pass
            w = w.strip()
            if w and w not in fixed:
                fixed.append(w)
        lists[LANGUAGES[code]] = fixed
    return lists


def exc_bytes(words):
    return ''.join(w + '\r\n' for w in words).encode('utf-8')


def stop_bytes(words):
    return b'\xef\xbb\xbf' + exc_bytes(words)


def write_atomic(path, data):
    folder = os.path.dirname(os.path.abspath(path))
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix='.vxstop-')
    try:
        with os.fdopen(fd, 'wb') as f:
            f.write(data)
        os.replace(tmp, path)
    except BaseException:
        os.unlink(tmp)
        raise


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument('--exc', metavar='DIR')
    p.add_argument('--stop', metavar='DIR')
    p.add_argument('--zip', metavar='FILE')
    a = p.parse_args()
    if not (a.exc or a.stop or a.zip):
        p.error('nothing to write: give --exc, --stop or --zip')
    lists = read_lists()
    for name, words in sorted(lists.items()):
        if a.exc:
            write_atomic(os.path.join(a.exc, name + '.exc'), exc_bytes(words))
        if a.stop:
            write_atomic(os.path.join(a.stop, name + '.stop'), stop_bytes(words))
    if a.zip:
        folder = os.path.dirname(os.path.abspath(a.zip))
        os.makedirs(folder, exist_ok=True)
        fd, tmp = tempfile.mkstemp(dir=folder, prefix='.vxstop-')
        os.close(fd)
        try:
            with zipfile.ZipFile(tmp, 'w', zipfile.ZIP_DEFLATED) as z:
                for name, words in sorted(lists.items()):
                    # A fixed date keeps the archive the same from build to build.
                    for entry, data in (('Dictionaries/%s.exc' % name, exc_bytes(words)),
                                        ('Dictionaries/%s.stop' % name, stop_bytes(words))):
                        info = zipfile.ZipInfo(entry, date_time=(2024, 1, 1, 0, 0, 0))
                        info.compress_type = zipfile.ZIP_DEFLATED
                        info.external_attr = 0o644 << 16
                        z.writestr(info, data)
            os.replace(tmp, a.zip)
        except BaseException:
            os.unlink(tmp)
            raise


if __name__ == '__main__':
    main()
