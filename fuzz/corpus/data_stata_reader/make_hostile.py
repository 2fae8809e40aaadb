# Makes the hostile seeds of the Stata reader fuzzer by hand, from the layout of release 118 files:
# "no_variables_huge_n": no variables and an observation count of 2^63 - 1 (the case filter must neither
# allocate from that count nor step through it). Run with /usr/bin/python3 from this folder.
import struct

def release118(nvar_types, nobs):
    head = b'<stata_dta><header><release>118</release><byteorder>LSF</byteorder>'
    head += b'<K>' + struct.pack('<H', len(nvar_types)) + b'</K>'
    head += b'<N>' + struct.pack('<Q', nobs) + b'</N>'
    head += b'<label>' + struct.pack('<H', 0) + b'</label>'
    head += b'<timestamp>' + bytes([17]) + b'01 Jan 2024 00:00' + b'</timestamp></header>'
    offsets = {}
    out = bytearray(head)
    offsets['map'] = len(out)
    out += b'<map>' + bytes(14 * 8) + b'</map>'
    def section(name, body):
        offsets[name] = len(out)
        out.extend(b'<' + name.encode() + b'>' + body + b'</' + name.encode() + b'>')
    section('variable_types', b''.join(struct.pack('<H', t) for t in nvar_types))
    section('varnames', b''.join(b'v%d' % i + bytes(129 - len(b'v%d' % i)) for i in range(len(nvar_types))))
    section('sortlist', bytes(2 * (len(nvar_types) + 1)))
    section('formats', b''.join(b'%9.0g' + bytes(57 - 5) for _ in nvar_types))
    section('value_label_names', bytes(129 * len(nvar_types)))
    section('variable_labels', bytes(321 * len(nvar_types)))
    section('characteristics', b'')
    section('data', b'')
    section('strls', b'')
    section('value_labels', b'')
    offsets['end_tag'] = len(out)
    out += b'</stata_dta>'
    order = ['stata_dta', 'map', 'variable_types', 'varnames', 'sortlist', 'formats', 'value_label_names',
             'variable_labels', 'characteristics', 'data', 'strls', 'value_labels', 'end_tag', 'eof']
    offsets['stata_dta'] = 0
    offsets['eof'] = len(out)
    out[offsets['map'] + 5:offsets['map'] + 5 + 14 * 8] = b''.join(struct.pack('<Q', offsets[k]) for k in order)
    return bytes(out)

open('no_variables_huge_n', 'wb').write(release118([], 2 ** 63 - 1))
