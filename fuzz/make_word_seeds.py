#!/usr/bin/env python3
# Writes the seed templates of fuzz_word_template in fuzz/corpus/word_template/: small .docx packages
# with markers whole, split across runs, in a table and in a header, stored or deflated.
import os
import zipfile

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "word_template")
W = ('xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" '
     'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"')
HEAD = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
TYPES = (HEAD + '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/'
         'vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/></Types>')
RELS = (HEAD + '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
        'relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
        'officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>'
        '</Relationships>')


def run(text, props=''):
    return f'<w:r>{props}<w:t xml:space="preserve">{text}</w:t></w:r>'


def para(*runs):
    return '<w:p>' + ''.join(runs) + '</w:p>'


def document(body):
    return f'{HEAD}<w:document {W}><w:body>{body}<w:sectPr/></w:body></w:document>'


def write(name, parts, method):
    with zipfile.ZipFile(os.path.join(here, name), 'w', method) as z:
        for part, text in parts:
            info = zipfile.ZipInfo(part, date_time=(2026, 1, 1, 0, 0, 0))
            info.compress_type = method
            z.writestr(info, text)


base = [('[Content_Types].xml', TYPES), ('_rels/.rels', RELS)]
write('whole-marker', base + [('word/document.xml', document(
    para(run('NIT: &amp;NIT&amp;')) + para(run('&amp;RAZONSOCIAL&amp;'))))],
    zipfile.ZIP_STORED)
write('split-runs', base + [('word/document.xml', document(
    para(run('Señores &amp;RAZON', '<w:rPr><w:b/></w:rPr>'),
         '<w:proofErr w:type="spellStart"/>', run('SOCI'), '<w:proofErr w:type="spellEnd"/>',
         run('AL&amp; (&amp;N'), run('IT&amp;)')) +
    para(run('&amp;NIT&amp;'), '<w:r><w:tab/></w:r>', run('&amp;VALOR&amp;'))))],
    zipfile.ZIP_STORED)
write('table-and-header', base + [
    ('word/document.xml', document(
        '<w:tbl><w:tr><w:tc>' + para(run('Valor &amp;VAL'), run('OR&amp;')) +
        '</w:tc></w:tr></w:tbl>')),
    ('word/header1.xml', f'{HEAD}<w:hdr {W}>' + para(run('&amp;NIT&amp;')) + '</w:hdr>')],
    zipfile.ZIP_DEFLATED)
write('no-body', base, zipfile.ZIP_STORED)
