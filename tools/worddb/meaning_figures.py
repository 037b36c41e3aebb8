#!/usr/bin/env python3
"""Figures on the meanings and vulgar marks of a built word database, read against WordNet and
the offensive-word lists directly (not through the tool), so a before and an after compare.

    python3 tools/worddb/meaning_figures.py build/assets/quibloftly.db [--wordnet DIR]

Takes a few seconds; it is a measuring aid, not a test.
"""
import argparse
import os
import re
import sqlite3

HERE = os.path.dirname(os.path.abspath(__file__))
THIRD_PARTY = os.path.join(HERE, '..', '..', 'third_party')
POS = {'n': 'noun', 'v': 'verb', 'a': 'adj', 's': 'adj', 'r': 'adv'}
PART_FILE = {'noun': 'noun', 'verb': 'verb', 'adjective': 'adj', 'adverb': 'adv'}
OFFENSIVE_DOMAINS = {'ethnic_slur', 'obscenity', 'disparagement'}
OFFENSIVE_GLOSS = re.compile(
    r'ethnic slur|offensive (term|name|word|slang)|now considered offensive|is regarded as offensive|'
    r'\(offensive|disparaging (term|name)|\(disparaging|derogatory (term|name)|\(derogatory|'
    r'obscene (term|word)|vulgar (term|slang|expression)|terms? of abuse|contemptuous term|'
    r'insulting term', re.I)
SEXUAL_GLOSS = re.compile(r'\b(sexual intercourse|masturbat|copulat|prostitut|genital|orgasm)',
                          re.I)
LITTLE = set('a an the of to in on at by for from with and or but nor as than that which who '
             'whom whose its his her their into onto upon over under about such so is are be '
             'not very more most e.g. i.e. especially usually often rather'.split())
POOLS = {'hint': 'difficulty < 40', 'easy': 'difficulty <= 20',
         'medium': 'difficulty >= 20 AND difficulty <= 35',
         'hard': 'difficulty >= 35 AND difficulty <= 55'}


def read_wordnet(folder):
    synsets, index = {}, {}
    for part in ('noun', 'verb', 'adj', 'adv'):
        with open(os.path.join(folder, 'data.' + part), encoding='latin-1') as data:
            for line in data:
                if line.startswith('  '):
                    continue
                head, gloss = line.split('|', 1)
                f = head.split()
                count = int(f[3], 16)
                words = [re.sub(r'\(.*', '', w) for w in f[4:4 + 2 * count:2]]
                i = 4 + 2 * count
                pointers = []
                for _ in range(int(f[i])):
                    pointers.append((f[i + 1], int(f[i + 2]), POS[f[i + 3]], f[i + 4]))
                    i += 4
                synsets[(part, int(f[0]))] = (words, gloss.strip(), pointers)
        with open(os.path.join(folder, 'index.' + part), encoding='latin-1') as idx:
            for line in idx:
                if line.startswith('  '):
                    continue
                f = line.split()
                n, p = int(f[2]), int(f[3])
                index[(f[0], part)] = [int(x) for x in f[4 + p + 2:4 + p + 2 + n]]
    return synsets, index


def definition_of(gloss):
    return gloss.split('"')[0].strip(' ;:,')


class Senses:
    def __init__(self, folder):
        self.synsets, self.index = read_wordnet(folder)

    def senses(self, lemma, part):
        for offset in self.index.get((lemma, part), []):
            yield self.synsets[(part, offset)]

    def domains(self, synset, lemma):
        words, _, pointers = synset
        own = next((i + 1 for i, w in enumerate(words) if w.lower() == lemma), 0)
        for symbol, offset, part, st in pointers:
            if symbol == ';u' and int(st[:2], 16) in (0, own):
                yield self.synsets[(part, offset)][0][0]

    def offensive(self, synset, lemma):
        return bool(OFFENSIVE_DOMAINS & set(self.domains(synset, lemma))) or \
            bool(OFFENSIVE_GLOSS.search(definition_of(synset[1])))

    def sexual(self, synset):
        return bool(SEXUAL_GLOSS.search(definition_of(synset[1])))

    @staticmethod
    def proper(synset, lemma):
        words, _, pointers = synset
        if lemma in words:  # written in lower case: "Moon moon"
            return False
        return any(p[0] == '@i' for p in pointers) or any(w.lower() == lemma for w in words)

    def has_common(self, lemma):
        return any(not self.proper(s, lemma)
                   for part in ('noun', 'verb', 'adj', 'adv') for s in self.senses(lemma, part))


def read_lists():
    def plain(entry):
        word = ''
        for c in entry.lower():
            if 'a' <= c <= 'z':
                word += c
            elif c not in ' -\r\t\n':
                return ''
        return word

    def quoted(path):
        text = open(os.path.join(THIRD_PARTY, path), encoding='utf-8').read()
        return {plain(m) for m in re.findall(r'"((?:[^"\\]|\\.)*)"', text) if '\\' not in m}

    def lines(path):
        return {plain(l) for l in open(os.path.join(THIRD_PARTY, path), encoding='utf-8')}

    def rated(path):
        out = set()
        for line in open(os.path.join(THIRD_PARTY, path), encoding='utf-8'):
            c = line.rfind(':')
            if c >= 0 and c + 2 < len(line) and line[c + 2] in '12':
                out.add(plain(line[:c].strip(" \t'")))
        return out

    lists = {'naughty-words': quoted('naughty-words/en.json'),
             'badwords-list': quoted('badwords-list/array.js'),
             'google-profanity-words': lines('google-profanity-words/en.txt'),
             'cuss': rated('cuss/index.js'),
             'profane-words': quoted('profane-words/words.json')}
    return {k: v - {''} for k, v in lists.items()}


def missed_repeats(db, racks=30, limit=12):
    """Places of a "Words you missed" list (longest first, at most `limit`) that repeat a base
    already listed, over seeded racks drawn by letter frequency, listed with every form as
    before and with one form per base."""
    import random
    pool = [w for (w,) in db.execute("SELECT word FROM words WHERE vulgar = 'false' AND "
                                     "difficulty < 40 AND length(word) >= 4 ORDER BY word")]
    base = dict(db.execute('SELECT word, base FROM definitions'))
    letters = 'eeeeeeeeeeeeaaaaaaaaarrrrrrriiiiiiiiooooooootttttttnnnnnnnssssssllllluuuudddd' \
              'ggghhhccccmmmpppbbffyywwkvxzjq'
    rng = random.Random(28)
    places = repeats = 0
    for _ in range(racks):
        rack = ''.join(rng.choice(letters) for _ in range(16))
        fits = [w for w in pool if all(w.count(c) <= rack.count(c) for c in set(w))]
        fits.sort(key=lambda w: -len(w))
        listed = fits[:limit]
        seen = set()
        for w in listed:
            key = base.get(w, w)
            repeats += key in seen
            seen.add(key)
        places += len(listed)
    print('%-58s %6d of %d' % ('missed-list places repeating a base (every form)', repeats,
                                places))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('database')
    parser.add_argument('--wordnet', default='/usr/share/wordnet')
    parser.add_argument('--show', type=int, default=8, help='examples to print per figure')
    args = parser.parse_args()
    db = sqlite3.connect(args.database)
    wn = Senses(args.wordnet)
    lists = read_lists()
    listed = set().union(*lists.values())
    rows = db.execute('SELECT d.word, d.base, d.part, d.meaning, w.difficulty FROM definitions d '
                      'JOIN words w USING (word) WHERE w.vulgar = \'false\'').fetchall()

    def report(name, words):
        print('%-58s %6d  %s' % (name, len(words), ' '.join(sorted(words)[:args.show])))

    offensive, sexual, proper, short = [], [], [], []
    examples, leading, little, in_paren = [], [], [], []
    for word, base, part, meaning, difficulty in rows:
        for synset in wn.senses(base, PART_FILE[part]):
            shown = definition_of(synset[1])[:40]
            if not shown or shown not in meaning:
                continue
            if wn.offensive(synset, base):
                offensive.append(word)
            elif wn.sexual(synset):
                sexual.append(word)
        first = next(iter(wn.senses(base, PART_FILE[part])), None)
        if difficulty <= 35:
            for synset in wn.senses(base, PART_FILE[part]):
                if meaning.startswith(definition_of(synset[1])[:40]):
                    if wn.proper(synset, base) and wn.has_common(base):
                        proper.append(word)
                    break
        if len(base) <= 2 < len(word):
            short.append(word)
        if '"' in meaning:
            examples.append(word)
        if meaning[:1].isspace():
            leading.append(word)
        if meaning.endswith('...') or meaning.endswith('\u2026'):
            last = meaning.rstrip('.\u2026').split()[-1].lower().strip(',;:(')
            if last in LITTLE:
                little.append(word)
            if meaning.count('(') > meaning.count(')'):
                in_paren.append(word)
        del first
    report('offensive senses shown for clean words', set(offensive))
    report('sexual senses shown for clean words', set(sexual))
    report('proper name first, easy and medium pools', set(proper))
    report('words with a base of one or two letters', set(short))
    report('meanings with a WordNet example', examples)
    report('meanings starting with a space', leading)
    cut = db.execute("SELECT count(*) FROM definitions WHERE meaning LIKE '%...' OR "
                     "meaning LIKE '%\u2026'").fetchone()[0]
    print('%-58s %6d' % ('meanings cut', cut))
    report('cut meanings ending on a little word', little)
    report('cut meanings ending inside a parenthesis', in_paren)

    vulgar = {w for (w,) in db.execute("SELECT word FROM words WHERE vulgar <> 'false' AND "
                                       "difficulty <= 35")}
    report('common words (difficulty <= 35) vulgar, named by no list', vulgar - listed)
    report('common words (difficulty <= 35) vulgar, named by a list', vulgar & listed)
    eligible = {w for (w,) in db.execute("SELECT word FROM words WHERE vulgar = 'false' AND "
                                         "difficulty <= 55")}
    for name, words in lists.items():
        report('eligible words named by ' + name, eligible & words)
    missed_repeats(db)
    for pool, where in POOLS.items():
        share = db.execute('SELECT avg(d.word IS NOT NULL) FROM words w LEFT JOIN definitions d '
                           "USING (word) WHERE w.vulgar = 'false' AND " + where).fetchone()[0]
        print('%-58s %6.2f %%' % ('coverage of the %s pool' % pool, 100 * share))


if __name__ == '__main__':
    main()
