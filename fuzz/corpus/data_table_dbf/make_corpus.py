# Makes the seed corpus of the table reader fuzzer with python3-dbf (an independent writer):
# each seed is a 4-byte little-endian table length, the .dbf bytes and the .fpt bytes.
# Run with /usr/bin/python3 from this folder.
import datetime, os, struct, tempfile, dbf

def seed(name, spec, rows, codepage='cp1252'):
    d = tempfile.mkdtemp()
    path = os.path.join(d, 't.dbf')
    t = dbf.Table(path, spec, dbf_type='vfp', codepage=codepage)
    t.open(dbf.READ_WRITE)
    for r in rows:
        t.append(r)
    if len(t) > 1:
        dbf.delete(t[1])
    t.close()
    body = open(path, 'rb').read()
    memo = open(os.path.join(d, 't.fpt'), 'rb').read() if os.path.exists(os.path.join(d, 't.fpt')) else b''
    with open(name, 'wb') as out:
        out.write(struct.pack('<I', len(body)) + body + memo)

seed('plain', 'NAME C(10); AGE I; PRICE N(8,2)', [('Ann', 3, 1.5), ('Bob', 4, 2.25)])
seed('nulls', 'NAME C(10) NULL; AGE I NULL; BORN D NULL; OK L NULL', [(dbf.Null,) * 4, ('x', 1, datetime.date(2020, 1, 2), True)])
seed('memos', 'NAME C(10); DOC M; PIC P; SEEN T; SCORE B', [('a', 'memo ' * 20, b'\x00\x01', datetime.datetime(2021, 3, 15, 1, 2, 3), 2.5), ('b', '', b'', None, 0.0)], 'utf8')
# Beyond the 2,000 records the fuzzer walks from the start: the last ones are reached from the end.
seed('many', 'C C(2); N I', [('%02d' % (i % 100), i) for i in range(2500)])
