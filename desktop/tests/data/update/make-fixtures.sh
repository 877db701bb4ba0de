#!/bin/sh
# Regenerates the signed test packages with the test keys here (never the release key).
# Keys were made with: minisign -G -W -p test.pub -s test.key (and likewise other.*).
set -e
cd "$(dirname "$0")"
python3 - <<'PY'
import zipfile
open('nsis.exe','wb').write(b'MZ\x90\x00' + b'test NSIS installer\n'*8)
open('package.msi','wb').write(bytes.fromhex('D0CF11E0A1B11AE1') + b'test MSI package\n'*8)
open('plain.bin','wb').write(b'#!/bin/sh\necho not an installer\n')
with zipfile.ZipFile('nsis.zip','w',zipfile.ZIP_DEFLATED) as z:
    z.writestr('README.txt','notes\n')
    z.writestr('Quorvanta_0.2.0_x64-setup.exe', open('nsis.exe','rb').read())
with zipfile.ZipFile('msi.zip','w',zipfile.ZIP_DEFLATED) as z:
    z.writestr('release/Quorvanta_0.2.0_x64_en-US.msi', open('package.msi','rb').read())
with zipfile.ZipFile('no-installer.zip','w') as z:
    z.writestr('README.txt','nothing to install\n')
with zipfile.ZipFile('climb.zip','w') as z:
    z.writestr('../../Quorvanta-setup.exe', open('nsis.exe','rb').read())
PY
for f in nsis.exe package.msi plain.bin nsis.zip msi.zip no-installer.zip climb.zip; do
  minisign -S -s test.key -m "$f" -t "file:$f" -x "$f.minisig" >/dev/null
done
tab=$(printf '\t')
minisign -S -l -s test.key -m nsis.exe -t "file:nsis.exe${tab}legacy" -x nsis.exe.legacy.minisig >/dev/null
# The same installer signed under other names, as a release of another version would be.
minisign -S -s test.key -m nsis.exe -t "timestamp:1700000000${tab}file:Quorvanta-0.0.9-setup.exe${tab}hashed" \
  -x nsis.exe.older.minisig >/dev/null
minisign -S -s test.key -m nsis.exe -t "timestamp:1700000000${tab}file:Quorvanta 0.2.0 setup.exe" \
  -x nsis.exe.spaced.minisig >/dev/null
minisign -S -s test.key -m nsis.exe -t "timestamp:1700000000" -x nsis.exe.unnamed.minisig >/dev/null
minisign -S -s other.key -m nsis.exe -t "file:nsis.exe other key" -x nsis.exe.other.minisig >/dev/null
