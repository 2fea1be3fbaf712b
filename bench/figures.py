#!/usr/bin/env python3
"""figures.py <dir> [...]: each benchmark's least time over its repetitions (cpu time;
real time for the whole-process start-up figures), and each figure over its baseline,
a column a run directory of bench/figures.sh. With one directory, the least times too."""
import json, sys, os, re, collections

def load(d):
    mins = collections.defaultdict(lambda: float('inf'))
    counters = collections.defaultdict(list)
    for f in os.listdir(d):
        if not f.endswith('.json'):
            continue
        try:
            j = json.load(open(os.path.join(d, f)))
        except Exception:
            continue
        for b in j.get('benchmarks', []):
            if b.get('run_type') != 'iteration':
                continue
            n = b['run_name'] if 'run_name' in b else b['name']
            n = re.sub(r'/iterations:\d+|/manual_time', '', n)
            key = f[:-5] + ':' + n
            t = b['real_time'] if 'manual_time' in b['name'] else b['cpu_time']
            mins[key] = min(mins[key], t)
            for c in ('vs_minimal', 'list_per_grid', 'rss_mb', 'open_per_floor'):
                if c in b:
                    counters[key + '#' + c].append(b[c])
    return mins, counters

def ratios(d):
    m, c = load(d)
    g = lambda k: m.get(k, float('nan'))
    r = collections.OrderedDict()
    # 38
    for lst, grid in (('TodoListOpen', 'Todos'), ('RemindersListOpen', 'Reminders'), ('ActivityListOpen', 'Activities')):
        r['lists ' + lst] = g('todos:BM_' + lst) / g('todos:BM_GridFirstScreen_' + grid)
        r['lists paired ' + grid] = min(c.get('todos:BM_ListBesideGrid_' + grid + '#list_per_grid', [float('nan')]))
    r['lists DeleteSeries10y'] = g('calendar:BM_DeleteSeries10y') / g('calendar:BM_EngineDeleteRange')
    # 33 engine
    e = lambda a, b: g('engine:BM_' + a) / g('engine:BM_' + b)
    r['engine append'] = e('EngineAppend', 'LimitInsert')
    r['engine scan'] = e('EngineScan', 'LimitScan')
    r['engine rowid'] = e('EngineGoToSeqNo', 'LimitRowidRead')
    r['engine key'] = e('EngineSeekKey', 'LimitIndexedLookup')
    r['engine reopen/warm (1.5)'] = e('EngineReopenFirstPage', 'LimitWarmFirstPage')
    r['engine open/cold'] = e('EngineOpenFirstPage', 'LimitColdFirstPage')
    r['engine open1M ms (<5)'] = g('engine:BM_EngineOpenFirstPage1M')
    r['engine volume insert/limit (1.4)'] = g('volume:BM_VolumeInsert') / g('volume:BM_LimitInsert')
    for s in ('PhoneBook', 'SharedTables', 'FirstStart'):
        k = 'startup:BM_%sFirstFrame' % s
        km = 'startup:BM_MinimalFirstFrame'
        vs = c.get(k + '#vs_minimal', [])
        r['start %s min/min' % s] = g(k) / g(km)
        r['start %s vs_minimal range' % s] = '%.2f-%.2f (%d)' % (min(vs), max(vs), len(vs)) if vs else 'nan'
    # 30
    for prog in ('browser', 'contacts'):
        for n in (10000, 100000, 1000000, 10000000):
            r['grid %s grid/engine %d' % (prog, n)] = g('%s:BM_GridFirstScreen/%d' % (prog, n)) / g('%s:BM_EngineFirstScreen/%d' % (prog, n))
        r['grid %s grid 10M/10k (1.2)' % prog] = g('%s:BM_GridFirstScreen/10000000' % prog) / g('%s:BM_GridFirstScreen/10000' % prog)
    for n in (10000, 100000, 1000000, 10000000):
        r['grid firstpaint/(engine+floor) %d' % n] = g('browser:BM_GridFirstPaint/%d' % n) / (g('browser:BM_EngineFirstScreen/%d' % n) + g('browser:BM_GridPaintFloor'))
    for n in (10000, 100000, 1000000, 10000000):
        r['grid PhoneBook/grid %d (2)' % n] = g('contacts:BM_PhoneBookOpen/%d' % n) / g('contacts:BM_GridFirstScreen/%d' % n)
    r['grid PhoneBook 10M/10k (1.2)'] = g('contacts:BM_PhoneBookOpen/10000000') / g('contacts:BM_PhoneBookOpen/10000')
    return r, m

if __name__ == '__main__':
    rs = [ratios(d)[0] for d in sys.argv[1:]]
    for k in rs[0]:
        vals = [x[k] for x in rs]
        print('%-42s ' % k + '  '.join(v if isinstance(v, str) else '%6.3f' % v for v in vals))
    if len(sys.argv) == 2:
        print()
        for k, v in sorted(ratios(sys.argv[1])[1].items()):
            print('%-70s %10.4f' % (k, v))
