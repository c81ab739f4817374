// SPDX-License-Identifier: GPL-3.0-or-later
// Ten years in one run: the clock's hours grow past 87 600 and the energy into the
// hundreds of thousands of kWh, and the module still writes the simulator's bytes.
import {test} from 'node:test';

import {assertSameText, model, simulated, simulatorOptions} from './support.mjs';

const scenario = 'outside=-2\nu-value=0.7\nhours 87600\ndaily 6:00 setpoint=21\ndaily 7:00 sun=on\n'
    + 'daily 17:00 sun=off\ndaily 22:00 setpoint=17\nat 43800:00 u-value=0.3\n';

for (const [format, every, separator] of [['record', 1, ','], ['csv', 1440, '.']]) {
    test(`ten years, ${format}`, () => {
        assertSameText(model.write(scenario, format, every, separator),
                       simulated(scenario, simulatorOptions(format, every, separator)), format);
    });
}
