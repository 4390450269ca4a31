-- Demo of the contributions per employee, after every demo of the computed
-- months: each month of the working year that has results gets its
-- contributions as the monthly run writes them, in the months' order, so the
-- income bands count the year from its start.
SET @y = YEAR(CURDATE());
CALL sp_paymar_per(@y, 1);
CALL sp_paymar_per(@y, 2);
CALL sp_paymar_per(@y, 3);
CALL sp_paymar_per(@y, 4);
CALL sp_paymar_per(@y, 5);
CALL sp_paymar_per(@y, 6);
CALL sp_paymar_per(@y, 7);
CALL sp_paymar_per(@y, 8);
CALL sp_paymar_per(@y, 9);
CALL sp_paymar_per(@y, 10);
CALL sp_paymar_per(@y, 11);
CALL sp_paymar_per(@y, 12);
