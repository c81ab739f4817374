/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The yardstick for calidometer-sim: the same long-double step and clock as the core, with
 * the window's start values, written as the simulator writes a record or the table every
 * minute, byte for byte, through one buffer. No options, no checks, no observers.
 * Usage: reference_sim record|table MINUTES > file */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Steps a simulated room minute by minute and writes its state as text to standard output. main()
   alternates step(), which updates the room, with the clock, and passes the result to recordRow()
   or tableRow(). Both format numbers with fixed() and append the finished row to this shared
   buffer through put(). The buffer is written out when the next piece would not fit, and once more
   at the end of main(). */
static char buffer[1 << 16];
static size_t used;

static void flush(void)
{
    fwrite(buffer, 1, used, stdout);
    used = 0;
}

static void put(const char* text, size_t length)
{
    /* Flushing first makes room only for pieces no longer than the buffer; the rows built here are
       at most 256 bytes. */
    if (used + length > sizeof buffer)
        flush();
    memcpy(buffer + used, text, length);
    used += length;
}

/* Fixed point with `decimals` decimals, halfway away from zero, no "-" on a zero. */
static char* fixed(char* out, long double value, int decimals)
{
    /* The table is indexed by the number of decimals, so only 0 to 4 are valid. */
    static const long double scale[] = {1.0L, 10.0L, 100.0L, 1000.0L, 10000.0L};
    unsigned long long n = (unsigned long long)roundl(fabsl(value) * scale[decimals]);
    /* The sign depends on the rounded number: -0.001 with two decimals gives n = 0 and prints
       0.00. */
    const int negative = value < 0 && n != 0;
    char digits[32];
    int count = 0;
    /* Digits come out last first, and the loop runs on until one stands before the point: 0.05
       with two decimals collects 5, 0, 0. */
    do {
        digits[count++] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0 || count <= decimals);
    if (negative)
        *out++ = '-';
    while (count > 0) {
        if (count == decimals)
            *out++ = '.';
        *out++ = digits[--count];
    }
    /* Points just past the last character; no terminating zero is written, so callers work out the
       length from the pointers. */
    return out;
}

/* main() fills this by position, so a change in the order of the fields must be repeated there. */
struct Room {
    long double setpoint, outside, uValue, room, heatingPower, heatingKW, lossKW, sunFactor, energy, co2;
    long double simMinute, simHour, elapsed;
    int heatingOn, sunOn;
};

static void step(struct Room* r)
{
    const long double capacity = 100.0L * 0.29L * 2.5L * 1005.6L;
    const long double stored = capacity * (r->room - r->outside);
    const long double loss = 100.0L * r->uValue * (r->room - r->outside);
    long double power = 0.0L;
    if (r->heatingOn) {
        /* Within 0.2 of the setpoint neither test below applies and the last step's power carries
           on, which keeps the heating from switching every minute. */
        power = r->heatingPower;
        if (r->room < r->setpoint - 0.2L) {
            /* With setpoint 20 and outside 10 this gives 1800 W. At room 19.5 and uValue 2 the
               loss is 1900 W, so the power becomes 1.3 * 1900 = 2470 W. */
            power = (r->setpoint - r->outside) * 180.0L;
            if (power < loss)
                power = 1.3L * loss;
            if (power < 800.0L)
                power = 800.0L;
        }
        if (r->room > r->setpoint + 0.2L)
            power = 0.0L;
    }
    if (power > 16000.0L)
        power = 16000.0L;
    r->heatingPower = power;
    long double net = stored - loss + power;
    r->sunFactor = r->sunOn ? 0.5L : 0.0L;
    if (r->sunOn)
        net = net + 1000.0L * r->sunFactor;
    r->room = net / capacity + r->outside;
    r->lossKW = loss / 1000.0L;
    r->heatingKW = power / 1000.0L;
    /* Watts over one minute become kWh: 1800 W adds 0.03. */
    r->energy = r->energy + power * 0.001L / 60.0L;
    /* The clock moves on after step(), so this divides by the elapsed time of the previous row;
       its tiny start value keeps the first division off zero. */
    r->co2 = r->energy * 24.0L / r->elapsed * 0.242L * (5.0L / 3.0L);
}

static void recordRow(const struct Room* r)
{
    char row[128];
    char* p = row;
    const long double fields[] = {r->elapsed, r->room, r->energy, r->co2};
    for (int i = 0; i < 4; ++i) {
        p = fixed(p, fields[i], 2);
        *p++ = ';';
    }
    *p++ = '\r';
    *p++ = '\n';
    put(row, (size_t)(p - row));
}

static void tableRow(const struct Room* r, long minute)
{
    char row[256];
    int length = sprintf(row, "%ld:%02ld", minute / 60, minute % 60);
    char* p = row + length;
    const long double fields[]
        = {minute / 60.0L, r->room, r->heatingKW, r->lossKW, r->sunOn ? r->sunFactor : 0.0L, r->energy, r->co2};
    static const int decimals[] = {4, 2, 3, 3, 3, 3, 2};
    for (int i = 0; i < 7; ++i) {
        *p++ = ';';
        p = fixed(p, fields[i], decimals[i]);
    }
    *p++ = '\r';
    *p++ = '\n';
    put(row, (size_t)(p - row));
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int table = strcmp(argv[1], "table") == 0;
    const long minutes = atol(argv[2]);
    struct Room r = {20.0L, 10.0L, 1.0L, 20.0L, 0.0L, 0.0L, 0.0L, 0.5L, 0.000001L, 0.0L, 0.0L, 0.0L, 0.000001L, 1, 0};
    if (table) {
        const char header[] = "sep=;\r\nTime (h:mm);Hours (h);Room (deg C);Heating (kW);Heat loss (kW);Sun (kW);"
                              "Energy (kWh);CO2 (kg/day)\r\n";
        put(header, sizeof header - 1);
        tableRow(&r, 0);
    } else {
        /* 27 is the length of this literal without its terminating zero, and must follow any
           change to the text. */
        put("Zeit;Innentemp;Arbeit;CO2\r\n", 27);
        recordRow(&r);
    }
    for (long minute = 1; minute <= minutes; ++minute) {
        step(&r);
        r.simMinute = r.simMinute + 1;
        if (r.simMinute == 60) {
            r.simMinute = 0;
            r.simHour = r.simHour + 1;
        }
        r.elapsed = r.simMinute / 60 + r.simHour;
        /* The table gets a row every minute, the record only on the half and full hour: 90 minutes
           give three record rows after the starting one. */
        if (table)
            tableRow(&r, minute);
        else if (r.simMinute == 30 || r.simMinute == 0)
            recordRow(&r);
    }
    flush();
    return 0;
}
