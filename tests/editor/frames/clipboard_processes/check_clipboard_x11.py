"""Makes the pictures of run_clipboard_x11.sh and checks what came back.

make FOLDER: SRC.BMP, a 64 x 48 frame of the editor's standard colours, and
in.png, a 12 x 8 colour ramp. check FOLDER: the copied 10 x 6 area read with
xclip shows the same colours as PNG and BMP; the pasted ramp holds the
nearest frame colour of every pixel, placed with its middle at (20, 20).
"""
import struct
import sys

from PIL import Image


def standard_palette():
    std = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    pal = std + [(8 + 15 * k,) * 3 for k in range(16)]
    pal += [(r * 32, g * 32, b * 32) for r in range(2, 8) for g in range(2, 8) for b in range(2, 8)]
    pal += [(255, 0, 128), (255, 128, 0), (128, 255, 0), (0, 255, 128), (128, 0, 255), (0, 128, 255),
            (255, 180, 80), (128, 56, 56)]
    return pal


def load_bmp(path):
    d = open(path, 'rb').read()
    off = struct.unpack_from('<I', d, 10)[0]
    w, h = struct.unpack_from('<ii', d, 18)
    row = (w + 3) & ~3
    table = [tuple(d[54 + 4 * i:57 + 4 * i][::-1]) for i in range(256)]
    return table, [[d[off + (h - 1 - y) * row + x] for x in range(w)] for y in range(h)]


def make(folder):
    pal = standard_palette()
    w, h = 64, 48
    pixels = b''.join(bytes((5 * x + 13 * y) % 256 for x in range(w)) for y in range(h - 1, -1, -1))
    header = struct.pack('<IiiHHIIiiII', 40, w, h, 1, 8, 0, len(pixels), 0, 0, 256, 0)
    table = b''.join(bytes((b, g, r, 0)) for (r, g, b) in pal)
    off = 14 + 40 + 1024
    with open(folder + '/SRC.BMP', 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', off + len(pixels), 0, 0, off) + header + table + pixels)
    ramp = Image.new('RGB', (12, 8))
    for y in range(8):
        for x in range(12):
            ramp.putpixel((x, y), (x * 21, y * 32, 255 - x * 20))
    ramp.save(folder + '/in.png')


def check(folder):
    failures = []
    targets = open(folder + '/targets.txt').read().split()
    if 'image/png' not in targets or 'image/bmp' not in targets:
        failures.append('the editor offers %s' % targets)
    table, src = load_bmp(folder + '/SRC.BMP')
    area = [table[src[3 + y][2 + x]] for y in range(6) for x in range(10)]
    for name in ('copied.png', 'copied.bmp'):
        try:
            im = Image.open(folder + '/' + name).convert('RGB')
        except Exception as e:  # noqa: BLE001 - any unreadable picture is a failure
            failures.append('%s: %s' % (name, e))
            continue
        if im.size != (10, 6) or list(im.getdata()) != area:
            failures.append('%s is not the copied area (%s)' % (name, im.size))
    out_table, out = load_bmp(folder + '/OUT.BMP')
    ramp = Image.open(folder + '/in.png').convert('RGB')

    def distance(a, b):
        return sum((p - q) ** 2 for p, q in zip(a, b))

    wrong = []
    for y in range(8):
        for x in range(12):
            c = ramp.getpixel((x, y))
            best = min(distance(t, c) for t in out_table)
            if distance(out_table[out[16 + y][14 + x]], c) != best:  # grab (6, 4) at (20, 20)
                wrong.append((x, y))
    if wrong:
        failures.append('pasted pixels not of the nearest colour: %s' % wrong)
    outside = [(x, y) for y in range(48) for x in range(64)
               if not (14 <= x < 26 and 16 <= y < 24) and out[y][x] != 15]
    if outside:
        failures.append('%d pixels outside the pasted box changed' % len(outside))
    for f in failures:
        print('FAIL:', f)
    print('copied area read back as PNG and BMP, ramp pasted in the nearest colours' if not failures else '')
    return 1 if failures else 0


if __name__ == '__main__':
    if sys.argv[1] == 'make':
        make(sys.argv[2])
        sys.exit(0)
    sys.exit(check(sys.argv[2]))
