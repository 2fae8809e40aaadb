#!/usr/bin/env python3
"""Makes the language detector's profiles (src/textengine/Proof/Languages/<Language>.lng).

Each profile holds the 1,500 most common character 1- to 3-grams of a Debian word list (every word
padded with a blank, written "_") with their counts, and a short list of the language's most common
function words, which weigh heavily in running text. Run it after `apt-get install` of the word-list
packages named below; the profiles are committed, so the build does not need them.
"""
import collections
import os
import sys

# Language name (as the stop lists are named) -> word list of its Debian package.
WORD_LISTS = {
    'English': 'american-english',  # wamerican
    'French': 'french',  # wfrench
    'German': 'ngerman',  # wngerman
    'Spanish': 'spanish',  # wspanish
    'Italian': 'italian',  # witalian
    'Portuguese': 'portuguese',  # wportuguese
    'Dutch': 'dutch',  # wdutch
    'Swedish': 'swedish',  # wswedish
    'Danish': 'danish',  # wdanish
    'Norwegian': 'bokmaal',  # wnorwegian
    'Polish': 'polish',  # wpolish
}

FUNCTION_WORDS = {
    'English': "the of and to a in is it that was he for on are as with his they i at be this have from or one had by but not what all were we when your can said there use an each which she do how their if will up other about out many then them these so some her would make like him into time has look two more go see no way could my than been who its now people did get come made may over also after me our most just any very where those should here",
    'French': "le la les de des du un une et est en que qui dans pour pas au aux ce il elle ne sur se avec plus par son sa ses je nous vous ils elles mais ou comme on tout été être avoir fait cette ces leur leurs même bien aussi très sans peut sont était dont alors chez",
    'German': "der die das und ist nicht ein eine einen dem den des zu in mit sich auf für von auch es im an als wie bei aus nach wird werden hat haben sind war ich du er sie wir ihr aber oder wenn dass noch nur schon kann so über um man mir mich dich uns",
    'Spanish': "el la los las de del y en que un una es por con para no se lo al su sus como más pero le les fue ha este esta estos son muy sin sobre también todo ya hay cuando donde porque yo tu él ella nosotros usted ser está están entre hasta desde",
    'Italian': "il lo la gli le di del della dei delle e è che un una uno in per con non si al alla ai sono come ma più anche ho ha hanno io tu lui lei noi voi loro questo questa quello nel nella sul sulla da dal dalla perché quando essere stato mi ti ci se cosa molto",
    'Portuguese': "o a os as de do da dos das e é que um uma em no na nos nas para por com não se ao aos à mais mas como foi ele ela eles elas seu sua seus suas isso este esta isto muito também já quando ou eu você nós está são ser ter tem pelo pela onde porque",
    'Dutch': "de het een en van in is dat op te zijn met voor niet aan er die maar om als ook bij dan nog wel uit door naar over kan wordt werd ik je hij zij we ze geen hebben heeft was waren zo al deze dit worden",
    'Swedish': "och i att det som en på är av för med till den har de inte om ett han var jag men ska kan så vi hon sig från vid ut efter eller nu när under också bara detta dessa mycket skulle hade blev",
    'Danish': "og i at det er en til på de som med for af ikke den har han var jeg der men et kan så vi hun sig fra ved ud efter eller nu når under også kun dette disse meget skulle havde blev være",
    'Norwegian': "og i det er en til på som å at med for av ikke den har han var jeg de men et kan så vi hun seg fra ved ut etter eller nå når under også bare dette disse mye skulle hadde ble være",
    'Polish': "i w nie na się z że do to jest o jak a co po ale od za tak przez dla jego już jej są był była było tylko może przy też lub oraz ich go mnie ja ty on ona my wy oni być bardzo gdy kiedy",
}

TOP = 1500
MAX_WORDS = 150000  # large lists are sampled evenly


def grams(word):
    w = ' ' + word + ' '
    for n in (1, 2, 3):
        for i in range(len(w) - n + 1):
            g = w[i:i + n]
            if g != ' ':
                yield g


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), '..', 'src', 'textengine', 'Proof', 'Languages')
    os.makedirs(out_dir, exist_ok=True)
    for name, list_name in WORD_LISTS.items():
        with open('/usr/share/dict/' + list_name, encoding='utf-8', errors='replace') as f:
            words = f.read().split('\n')
        step = max(1, len(words) // MAX_WORDS)
        counts = collections.Counter()
        for w in words[::step]:
            w = w.strip().lower()
            if w and w.isalpha():
                counts.update(grams(w))
        with open(os.path.join(out_dir, name + '.lng'), 'w', encoding='utf-8', newline='\n') as f:
            f.write('# Language profile of the text engine, made by scripts/make_language_profiles.py\n')
            f.write('# from the word list /usr/share/dict/%s; "_" marks the start or end of a word.\n' % list_name)
            f.write('name\t%s\n' % name)
            for w in FUNCTION_WORDS[name].split():
                f.write('word\t%s\n' % w)
            for g, c in counts.most_common(TOP):
                f.write('gram\t%s\t%d\n' % (g.replace(' ', '_'), c))


if __name__ == '__main__':
    main()
