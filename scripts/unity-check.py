import json,subprocess,sys,os
from concurrent.futures import ThreadPoolExecutor
cc=json.load(open(sys.argv[1]+'/compile_commands.json'))
ents=[e for e in cc if '/unity/' in e['file']]
def run(e):
    cmd=e['command'].replace('ccache ','').replace('-fsanitize=address,undefined','').replace(' -O1 ',' -O0 ')
    cmd=cmd.split(' -o ')[0]+' -fsyntax-only -Wno-subobject-linkage -c '+e['file']
    r=subprocess.run(cmd,shell=True,cwd=e['directory'],capture_output=True,text=True)
    return e['file'],r.returncode,r.stderr
bad=0
with ThreadPoolExecutor(int(sys.argv[2])) as ex:
    for f,rc,err in ex.map(run,ents):
        if rc:
            bad+=1
            print('==',f); print('\n'.join(l for l in err.splitlines() if 'error' in l))
print('groups',len(ents),'bad',bad)
