#!/usr/bin/env python3
"""Writes the malformed-input corpus: one folder per loader, each file a document that loader must
reject (log and fall back) without crashing. The corpus test feeds every file to its loader and the
fuzz targets start from it. Run from anywhere; it rewrites the folders next to this script."""
import os

DEEP = '[' * 5000 + ']' * 5000
TABLES = b', "categories": [], "galleries": [], "quizzes": [], "quizQuestions": [], "tutorials": []}'

COMMON = {
    'empty.json': b'',
    'whitespace.json': b' \n\t ',
    'null.json': b'null',
    'number_root.json': b'42',
    'array_root.json': b'[]',
    'string_root.json': b'"items"',
    'deep_nesting.json': DEEP.encode(),
    'deep_nesting_unclosed.json': ('[' * 5000).encode(),
    'bom_utf16.json': b'\xff\xfe' + '{"items": []}'.encode('utf-16-le'),
    'garbage.bin': bytes(range(256)),
    'nul_bytes.json': b'{"items": [\x00\x00]}',
    'trailing_garbage.json': b'{"items": []} }',
}

KINDS = {
    'localization': {
        'truncated.json': b'{"items": [{"key": "APP_NAME", "value": "Red',
        'items_not_array.json': b'{"items": {"key": "A", "value": "B"}}',
        'item_not_object.json': b'{"items": ["APP_NAME"]}',
        'key_wrong_type.json': b'{"items": [{"key": 7, "value": "seven"}]}',
        'value_wrong_type.json': b'{"items": [{"key": "A", "value": ["x"]}]}',
        'invalid_utf8.json': b'{"items": [{"key": "A", "value": "\xc3\x28 \xff\xfe"}]}',
        'deep_items.json': b'{"items": ' + DEEP.encode() + b'}',
        'huge_value.json': b'{"items": [{"key": "A", "value": 1e999999}]}',
        'utf8_bom_truncated.json': b'\xef\xbb\xbf{"items": [',
    },
    'subtitles': {
        'truncated.json': b'{"items": [{"start": 1.5, "end": 3',
        'start_wrong_type.json': b'{"items": [{"start": "1.5", "end": 3, "text": "Hello"}]}',
        'end_infinite.json': b'{"items": [{"start": 0, "end": 1e400, "text": "Hello"}]}',
        'end_too_big_for_float.json': b'{"items": [{"start": 0, "end": 1e300, "text": "Hello"}]}',
        'text_wrong_type.json': b'{"items": [{"start": 0, "end": 1, "text": {"a": 1}}]}',
        'items_not_array.json': b'{"items": 3}',
        'invalid_utf8.json': b'{"items": [{"start": 0, "end": 1, "text": "\xed\xa0\x80"}]}',
        'deep_items.json': b'{"items": [' + DEEP.encode() + b']}',
    },
    'content': {
        'truncated.json': b'{"pages": [{"id": 1, "name": "Promo timeline", "categoryID": 1',
        'pages_not_array.json': b'{"pages": {"id": 1}' + TABLES,
        'page_not_object.json': b'{"pages": [1, 2]' + TABLES,
        'id_wrong_type.json': b'{"pages": [{"id": "1"}]' + TABLES,
        'id_huge.json': b'{"pages": [{"id": 99999999999999999999999999}]' + TABLES,
        'id_out_of_int_range.json': b'{"pages": [{"id": 4294967296}]' + TABLES,
        'id_fraction.json': b'{"pages": [{"id": 1.5}]' + TABLES,
        'tags_wrong_type.json': b'{"pages": [{"id": 1, "tags": "AR"}]' + TABLES,
        'rec_mode_wrong_type.json': b'{"pages": [{"id": 2, "recModeNoUI": "yes"}]' + TABLES,
        'invalid_utf8.json': b'{"pages": [{"id": 2, "name": "\x80\x80"}]' + TABLES,
        'gallery_images_not_objects.json':
            b'{"pages": [], "categories": [], "galleries": [{"id": 1, "images": ["a.png"]}], '
            b'"quizzes": [], "quizQuestions": [], "tutorials": []}',
        'quiz_question_ids_strings.json':
            b'{"pages": [], "categories": [], "galleries": [], "quizzes": [{"id": 1, "questions": ["11"]}], '
            b'"quizQuestions": [], "tutorials": []}',
        'deep_pages.json': b'{"pages": ' + DEEP.encode() + b'}',
    },
    'save': {
        'truncated.json': b'{"genericEntries":[{"id":"89G6HU6HN_12","value":"Tr',
        'entries_not_array.json': b'{"genericEntries":{"id":"a","value":"b"}}',
        'entry_not_object.json': b'{"genericEntries":["89G6HU6HN_12"]}',
        'entry_id_wrong_type.json': b'{"genericEntries":[{"id":12,"value":"True"}]}',
        'language_wrong_type.json': b'{"genericEntries":[],"selectedLanguage":"pl"}',
        'count_huge.json': b'{"genericEntries":[],"arPlaysCount":99999999999999999999999}',
        'count_out_of_int_range.json': b'{"genericEntries":[],"landerFailsCount":-2147483649}',
        'count_infinite.json': b'{"genericEntries":[],"skyreachFailsCount":1e400}',
        'count_fraction.json': b'{"genericEntries":[],"defaultInt":0.5}',
        'invalid_utf8.json': b'{"genericEntries":[{"id":"\xf8\x88\x80\x80\x80","value":"True"}]}',
        'deep_entries.json': b'{"genericEntries":' + DEEP.encode() + b'}',
        'base64_of_garbage.dat': b'AAAA',
        'base64_odd_bytes.dat': b'QUJD',
    },
    'styles': {
        'truncated.json': b'{"styles": [{"name": "H1", "size": 6',
        'styles_missing.json': b'{"sheet": []}',
        'styles_not_array.json': b'{"styles": {"name": "H1", "size": 60}}',
        'style_not_object.json': b'{"styles": ["H1"]}',
        'size_wrong_type.json': b'{"styles": [{"name": "H1", "size": "60"}]}',
        'size_zero.json': b'{"styles": [{"name": "H1", "size": 0}]}',
        'size_huge.json': b'{"styles": [{"name": "H1", "size": 1e38}]}',
        'size_infinite.json': b'{"styles": [{"name": "H1", "size": 1e400}]}',
        'name_missing.json': b'{"styles": [{"size": 30}]}',
        'bad_colour.json': b'{"styles": [{"name": "Body", "size": 30, "color": "#12345"}]}',
        'bold_wrong_type.json': b'{"styles": [{"name": "Body", "size": 30, "bold": 1}]}',
        'invalid_utf8.json': b'{"styles": [{"name": "\xc0\xaf", "size": 30}]}',
        'deep_styles.json': b'{"styles": ' + DEEP.encode() + b'}',
    },
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for kind, files in KINDS.items():
        folder = os.path.join(here, kind)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        for name, blob in {**COMMON, **files}.items():
            with open(os.path.join(folder, name), 'wb') as f:
                f.write(blob)


if __name__ == '__main__':
    main()
