#!/usr/bin/python3
"""One search of DATA_FOLDER/database/Data.dbf with dbfread, for timing against
quillmere-scan: the same options and the same tests, printing the number of
matching records on its last line. The reading is compared as given, so give
it in hiragana (the scanner turns katakana into hiragana first)."""

import argparse
import itertools

from dbfread import DBF

SJIS_RECORD_LIMIT = 1880
ON = ['Onyomi%d' % i for i in range(1, 8)]
KUN = ['Kunyomi%d' % i for i in range(1, 8)]


def decimal_or(text, fallback):
    try:
        return int(text, 10)
    except ValueError:
        return fallback


def matches(record, query):
    if query.strokes and decimal_or(record['StrokeN'], 0) != decimal_or(query.strokes, -1):
        return False
    radical = record['RadicalN']
    if query.radical and radical != query.radical and decimal_or(radical, 0) != decimal_or(query.radical, -1):
        return False
    if not query.reading:
        return True
    return (any(record[f].startswith(query.reading) for f in ON) or
            any(record[f].startswith(query.reading) for f in KUN) or record['Pinin'] == query.reading)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('data_folder')
    parser.add_argument('--reading', default='')
    parser.add_argument('--radical', default='')
    parser.add_argument('--strokes', default='')
    parser.add_argument('--sjis', action='store_true')
    query = parser.parse_args()
    records = iter(DBF(query.data_folder + '/database/Data.dbf'))
    if query.sjis:
        records = itertools.islice(records, SJIS_RECORD_LIMIT)
    print(sum(1 for record in records if matches(record, query)))


if __name__ == '__main__':
    main()
