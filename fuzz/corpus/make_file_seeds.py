# Makes the seeds of the fuzz targets for the PDF helper, the gazetteer, the query import, shapefiles,
# the converters' output of older documents and the file-level document and dictionary readers, into
# their folders beside this script. The small PDF, shapefile and zip packages are written here byte by
# byte; the databases by SQLite (Python's sqlite3 module). Run with /usr/bin/python3 from this folder.
import io, os, sqlite3, struct, zipfile

here = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    os.makedirs(os.path.join(here, target), exist_ok=True)
    with open(os.path.join(here, target, name), 'wb') as f:
        f.write(data)


def pdf(pages):
    """A PDF of one page per text, in Helvetica, with a correct cross-reference table."""
    objects = [b'<< /Type /Catalog /Pages 2 0 R >>', None, b'<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>']
    kids = []
    for text in pages:
        stream = b'BT /F1 12 Tf 72 720 Td (' + text + b') Tj ET'
        objects.append(b'<< /Length %d >>\nstream\n' % len(stream) + stream + b'\nendstream')
        content = len(objects)
        objects.append(b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R '
                       b'/Resources << /Font << /F1 3 0 R >> >> >>' % content)
        kids.append(b'%d 0 R' % len(objects))
    objects[1] = b'<< /Type /Pages /Kids [' + b' '.join(kids) + b'] /Count %d >>' % len(pages)
    out = io.BytesIO()
    out.write(b'%PDF-1.4\n')
    offsets = []
    for i, body in enumerate(objects, 1):
        offsets.append(out.tell())
        out.write(b'%d 0 obj\n' % i + body + b'\nendobj\n')
    xref = out.tell()
    out.write(b'xref\n0 %d\n0000000000 65535 f \n' % (len(objects) + 1))
    for o in offsets:
        out.write(b'%010d 00000 n \n' % o)
    out.write(b'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(objects) + 1, xref))
    return out.getvalue()


def shapefile(kind, shapes):
    """The index and the shapes of a shapefile of polylines (3) or polygons (5): [(parts, points)]."""
    records = []
    for parts, points in shapes:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        body = struct.pack('<i4d2i', kind, min(xs), min(ys), max(xs), max(ys), len(parts), len(points))
        body += struct.pack('<%di' % len(parts), *parts)
        body += b''.join(struct.pack('<2d', *p) for p in points)
        records.append(body)
    allx = [p[0] for _, pts in shapes for p in pts]
    ally = [p[1] for _, pts in shapes for p in pts]

    def header(length):
        return (struct.pack('>7i', 9994, 0, 0, 0, 0, 0, length // 2)
                + struct.pack('<2i', 1000, kind)
                + struct.pack('<8d', min(allx), min(ally), max(allx), max(ally), 0, 0, 0, 0))
    shp_body = b''
    shx_body = b''
    offset = 100
    for n, r in enumerate(records, 1):
        shx_body += struct.pack('>2i', offset // 2, len(r) // 2)
        shp_body += struct.pack('>2i', n, len(r) // 2) + r
        offset += 8 + len(r)
    shp = header(100 + len(shp_body)) + shp_body
    shx = header(100 + len(shx_body)) + shx_body
    return struct.pack('<H', len(shx)) + shx + shp


def package(files):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:
        for name, text in files:
            z.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), text, zipfile.ZIP_DEFLATED)
    return out.getvalue()


def docx(paragraphs):
    body = ''.join('<w:p><w:r><w:t>%s</w:t></w:r></w:p>' % p for p in paragraphs)
    return package([
        ('[Content_Types].xml', '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>'),
        ('word/document.xml', '<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/'
         'wordprocessingml/2006/main"><w:body>' + body + '</w:body></w:document>')])


def pptx(slides):
    files = [('[Content_Types].xml', '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
              '<Default Extension="xml" ContentType="application/xml"/></Types>')]
    for i, text in enumerate(slides, 1):
        files.append(('ppt/slides/slide%d.xml' % i, '<?xml version="1.0" encoding="UTF-8"?><p:sld xmlns:p="http://schemas.openxmlformats.org/'
                      'presentationml/2006/main" xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main"><p:cSld><p:spTree><p:sp>'
                      '<p:txBody><a:p><a:r><a:t>%s</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>' % text))
    return package(files)


def database(path, statements):
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute('PRAGMA page_size = 512')
    for s in statements:
        db.execute(*s) if isinstance(s, tuple) else db.execute(s)
    db.commit()
    db.execute('VACUUM')
    db.close()
    data = open(path, 'rb').read()
    os.remove(path)
    return data


# The PDF helper: one page, two pages (the second empty).
write('import_pdf_helper', 'one_page.pdf', pdf([b'Hello world']))
write('import_pdf_helper', 'two_pages.pdf', pdf([b'First page text', b'']))

# The gazetteer: its tables as the program builds them, with a few places.
write('export_gazetteer', 'small.sqlite', database('/tmp/vx-seed-gazetteer.sqlite', [
    'CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT)',
    'CREATE TABLE places (name TEXT, key TEXT, region TEXT, region_key TEXT, country TEXT, code TEXT, lat REAL, lon REAL, population INTEGER)',
    'CREATE TABLE regions (name TEXT, key TEXT, country TEXT, code TEXT, lat REAL, lon REAL, population INTEGER)',
    'CREATE TABLE countries (name TEXT, key TEXT, code TEXT, lat REAL, lon REAL, population INTEGER)',
    'CREATE TABLE postal (code TEXT, country_code TEXT, lat REAL, lon REAL)',
    "INSERT INTO meta VALUES ('credit', 'seed')",
    "INSERT INTO places VALUES ('Berlin', 'BERLIN', 'Berlin', 'BERLIN', 'Germany', 'DE', 52.52, 13.40, 3600000)",
    "INSERT INTO places VALUES ('Paris', 'PARIS', 'Ile-de-France', 'ILE-DE-FRANCE', 'France', 'FR', 48.85, 2.35, 2100000)",
    "INSERT INTO regions VALUES ('Bavaria', 'BAVARIA', 'Germany', 'DE', 48.79, 11.50, 13000000)",
    "INSERT INTO countries VALUES ('Germany', 'GERMANY', 'DE', 51.0, 10.0, 83000000)",
    "INSERT INTO countries VALUES ('France', 'FRANCE', 'FR', 46.0, 2.0, 67000000)",
    "INSERT INTO postal VALUES ('10115', 'DE', 52.53, 13.38)",
    "INSERT INTO postal VALUES ('02139', 'US', 42.36, -71.10)",
    'CREATE INDEX places_key ON places (key)',
    'CREATE INDEX postal_code ON postal (code, country_code)']))

# The query import: tables of each kind of value, a view.
write('import_query_database', 'kinds.sqlite', database('/tmp/vx-seed-query.sqlite', [
    'CREATE TABLE people (id INTEGER PRIMARY KEY, name TEXT, score REAL, born DATE, photo BLOB)',
    "INSERT INTO people VALUES (1, 'Ann', 1.5, '2001-02-03', x'00ff')",
    "INSERT INTO people VALUES (2, NULL, NULL, NULL, NULL)",
    'CREATE TABLE "odd ""name""" (a, b)',
    "INSERT INTO \"odd \"\"name\"\"\" VALUES (1e308, 'x')",
    'CREATE VIEW adults AS SELECT name, score FROM people WHERE score > 1']))

# Shapefiles: two polylines, a polygon of two rings.
write('export_shapefile', 'lines', shapefile(3, [([0], [(0, 0), (1, 1), (2, 0)]), ([0, 2], [(5, 5), (6, 6), (7, 7), (8, 5)])]))
write('export_shapefile', 'rings', shapefile(5, [([0, 5], [(0, 0), (0, 4), (4, 4), (4, 0), (0, 0), (1, 1), (1, 2), (2, 2), (1, 1)])]))

# The converters' output: the first byte picks the converter.
write('import_old_format_output', 'wvhtml.html', b'\x00<!DOCTYPE html PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\n<html><head>'
      b'<meta http-equiv="Content-Type" content="text/html; charset=utf-8"><title>note</title></head><body>\n'
      b'<div name="Section 1"><p><b>Gro\xc3\x9fe</b> Worte \xed\xa0\x80 und <i>mehr</i></p>\n<table><tr><td>a</td><td>b</td></tr></table>'
      b'<p><img src="document0.png"></p></div></body></html>\n')
write('import_old_format_output', 'catppt.txt', b'\x01Slide title\nA line of the slide\n\fSecond slide\n\xe2\x80\xa2 point\n\f')
write('import_old_format_output', 'wpd2html.html', b'\x02<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN">\n<html>\n<head>\n'
      b'<meta http-equiv="content-type" content="text/html; charset=UTF-8">\n</head>\n<body>\n<p><span style="font-weight: bold">'
      b'Heading</span></p>\n<p>Body text &amp; more</p>\n</body>\n</html>\n')
write('import_old_format_output', 'libreoffice.docx', b'\x03' + docx(['Converted text', 'Second paragraph']))
write('import_old_format_output', 'libreoffice.pptx', b'\x05' + pptx(['Converted slide']))

# Documents by file name: the first byte picks the extension (0 docx, 2 pptx, 4 html, 6 txt, 7 rtf).
write('import_document_file', 'doc.docx', b'\x00' + docx(['One paragraph', 'Two']))
write('import_document_file', 'slides.pptx', b'\x02' + pptx(['A slide']))
write('import_document_file', 'page.html', b'\x04<html><body><h1>Title</h1><p>Text <b>bold</b></p><ul><li>one</li></ul></body></html>')
write('import_document_file', 'plain.txt', b'\x06\xef\xbb\xbfPlain text\r\nsecond line\n')
write('import_document_file', 'small.rtf', b'\x07{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello \\b bold\\b0\\par World}')
# Nested blocks and lists, as deep as the input length allows.
write('import_document_file', 'nested.html', b'\x05<html><body>' + b'<div>' * 400 + b'deep' + b'</div>' * 400
      + b'<ul><li>' * 100 + b'item' + b'</li></ul>' * 100 + b'</body></html>')

# Dictionary sources by file name: the first byte picks the extension (0 xls, 1 tab, 3 csv, 4 xml); the
# tables are those of the dictionary table reader's seeds (behind their own kind byte) and the
# workbook reader's.
def seed_of(target, name):
    return open(os.path.join(here, target, name), 'rb').read()


write('import_dictionary_source', 'book.xls', b'\x00' + seed_of('data_xls_reader', 'ole-signature'))
write('import_dictionary_source', 'table.tab', b'\x01' + seed_of('import_dictionary_table', 'tab')[1:])
write('import_dictionary_source', 'table.csv', b'\x03' + seed_of('import_dictionary_table', 'csv')[1:])
write('import_dictionary_source', 'table.xml', b'\x04' + seed_of('import_dictionary_table', 'xml')[1:])
write('import_dictionary_source', 'nested.xml', b'\x04<?xml version="1.0"?><Table>' + b'<Row>' * 300 + b'<CATEGORY>x</CATEGORY>'
      + b'</Row>' * 300 + b'</Table>')

# wvHtml's own page of the Word fixture of the tests, when wv is installed.
import shutil, subprocess, tempfile
if shutil.which('wvHtml'):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(['wvHtml', '--charset=utf-8', '--targetdir=' + folder,
                        os.path.join(here, '..', '..', 'tests', 'fixtures', 'import', 'sample.doc'), 'document.html'],
                       cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        write('import_old_format_output', 'wvhtml_sample.html', b'\x00' + open(os.path.join(folder, 'document.html'), 'rb').read())
